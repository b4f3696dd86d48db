/*
 * Furnishes the cabin and works out where the driver's eyes are. Most positions hang on seat():
 * its x is shared by the eyes, the steering wheel and the hoop, while the height of the eyes sets
 * that of the wheel and hoop. build() makes the left seat, and on an open car its hoop, and
 * mirrors them for the passenger. The dashboard, which spans the car, and the steering wheel,
 * which only the driver has, follow after the mirroring.
 */
#include "content/cars/CarBodyInterior.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace ss {

namespace {

using Slot = CarModel::Slot;

constexpr float kCushionLength = 0.5f;
constexpr float kSeatBackHeight = 0.62f;
constexpr float kSeatLift = 0.16f;  // top of the cushion above the floor
constexpr float kEyeAboveFloor = 0.8f;

}  // namespace

CarBodyInterior::CarBodyInterior(const CarBodyDesign& design, const CarBodyShell& shell)
    : design_(design), shell_(shell) {}

glm::vec3 CarBodyInterior::driverEyes() const {
    const float eyeZ = design_.roofFront - 0.35f;
    float eyeY = shell_.floorHeight() + kEyeAboveFloor;
    // The cap takes effect only when the roof edge is less than 0.9 m above the floor.
    if (!design_.openTop) eyeY = std::min(eyeY, design_.roofHeight - 0.1f);
    return {seat().x, eyeY, eyeZ};
}

glm::vec3 CarBodyInterior::seat() const {
    // The driver's eyes sit a little behind the top of the windscreen; the cushion is under them,
    // but never so far back that the seat leaves the tub.
    const float z = std::max(design_.roofFront - 0.25f, design_.tubRear() + kCushionLength * 0.5f + 0.08f);
    // Half the inner width puts the seat in the middle of the left half of the tub: a wall at 0.7
    // gives x = -0.35.
    return {-innerWall() * 0.5f, shell_.floorHeight(), z};
}

// Measured once, midway between the tub's end and the windscreen, and used for the seats and
// dashboard alike.
float CarBodyInterior::innerWall() const {
    const float middle = (design_.tubRear() + design_.windscreenBase) * 0.5f;
    return -shell_.at(middle).half[CarBodyShell::kTopMiddle].x;
}

void CarBodyInterior::buildSeat(CarBodyMesh& mesh) const {
    const glm::vec3 s = seat();
    mesh.box(Slot::Interior, s + glm::vec3(0.0f, kSeatLift - 0.06f, 0.0f), {0.46f, 0.12f, kCushionLength});
    const glm::mat3 lean = CarBodyMesh::pitched(15.0f);
    // The back turns about the cushion's rear top edge. lean[1] is the tilted up direction, so
    // stepping along it climbs the back; the headrest starts 1 cm above the back's top.
    const glm::vec3 hinge = s + glm::vec3(0.0f, kSeatLift, -kCushionLength * 0.5f);
    mesh.box(Slot::Interior, hinge + lean[1] * (kSeatBackHeight * 0.5f), {0.46f, kSeatBackHeight, 0.1f}, lean);
    mesh.box(Slot::Interior, hinge + lean[1] * (kSeatBackHeight + 0.09f), {0.26f, 0.16f, 0.09f}, lean);
}

void CarBodyInterior::buildDashboard(CarBodyMesh& mesh) const {
    const float front = design_.windscreenBase - 0.03f;
    const float depth = 0.32f;
    const float top = shell_.at(front).point(CarBodyShell::kShoulder).y + 0.01f;
    mesh.box(Slot::Interior, {0.0f, top - 0.08f, front - depth * 0.5f}, {innerWall() * 2.0f - 0.02f, 0.16f, depth});
}

void CarBodyInterior::buildSteeringWheel(CarBodyMesh& mesh) const {
    const glm::vec3 eyes = driverEyes();
    // The dashboard's rear face is 0.35 m behind the windscreen base, so this limit keeps the
    // wheel's centre at least 1 cm clear of it.
    const float z = std::min(eyes.z + 0.5f, design_.windscreenBase - 0.36f);
    const glm::vec3 centre{eyes.x, eyes.y - 0.33f, z};
    // The rim faces the driver, tilted up a little.
    const glm::vec3 facing = glm::normalize(glm::vec3(0.0f, 0.45f, -1.0f));
    const glm::vec3 across{1.0f, 0.0f, 0.0f};
    const glm::vec3 up = glm::normalize(glm::cross(across, facing));
    constexpr int kSides = 6;
    // One point more than there are sides, so the last repeats the first and the bar closes into a
    // ring.
    std::array<glm::vec3, kSides + 1> rim;
    for (int k = 0; k <= kSides; ++k) {
        const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(kSides);
        rim[static_cast<std::size_t>(k)] = centre + 0.17f * (std::cos(angle) * across + std::sin(angle) * up);
    }
    mesh.bar(Slot::Trim, rim, 0.03f);
    // The column ends within the dashboard's depth.
    mesh.beam(Slot::Trim, centre, {centre.x, centre.y + 0.06f, design_.windscreenBase - 0.2f}, 0.045f);
}

void CarBodyInterior::buildRollHoop(CarBodyMesh& mesh) const {
    const float z = design_.tubRear() - 0.06f;
    const float deck = shell_.at(z).point(CarBodyShell::kShoulder).y;
    const float radius = 0.18f;
    const float top = driverEyes().y + 0.02f;
    const glm::vec3 middle{seat().x, top - radius, z};
    std::array<glm::vec3, 8> hoop;
    hoop.front() = {middle.x + radius, deck - 0.02f, z};
    hoop.back() = {middle.x - radius, deck - 0.02f, z};
    // The first and last points are the feet, sunk 2 cm into the deck. The six between them run
    // round a half circle from 0 to pi, so both legs stand upright below its ends.
    for (std::size_t k = 1; k + 1 < hoop.size(); ++k) {
        const float angle = glm::pi<float>() * static_cast<float>(k - 1) / static_cast<float>(hoop.size() - 3);
        hoop[k] = middle + radius * glm::vec3(std::cos(angle), std::sin(angle), 0.0f);
    }
    mesh.bar(Slot::Chrome, hoop, 0.04f);
}

void CarBodyInterior::build(CarBodyMesh& mesh) const {
    const CarBodyMesh::Mark left = mesh.mark();
    buildSeat(mesh);
    if (design_.openTop) buildRollHoop(mesh);
    mesh.mirrorSince(left);
    buildDashboard(mesh);
    buildSteeringWheel(mesh);
}

}  // namespace ss
