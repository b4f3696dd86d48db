#include "content/cars/CarModelWheel.h"

#include "content/cars/CarBodyMesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

using Slot = CarModel::Slot;

// Wheel-local cylinder coordinates: `axial` outwards from the wheel's centre plane (towards the
// rim's face), `radius` from the axle, `angle` round it (0 forward, a quarter turn up).
struct WheelFrame {
    float side;  // +1 when the outside of the car is +x

    glm::vec3 at(float axial, float radius, float angle) const {
        return {side * axial, radius * std::sin(angle), radius * std::cos(angle)};
    }
    glm::vec3 outwards() const { return {side, 0.0f, 0.0f}; }
    static glm::vec3 radial(float angle) { return {0.0f, std::sin(angle), std::cos(angle)}; }
    static glm::vec3 tangent(float angle) { return {0.0f, std::cos(angle), -std::sin(angle)}; }
};

float segmentAngle(int k) {
    return glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(CarModelWheel::kSegments);
}

void buildTyre(CarBodyMesh& mesh, const WheelFrame& frame, const CarModelWheel::Size& size, float rimRadius) {
    const float r = size.radius, w = size.width * 0.5f, chamfer = 0.035f;
    // Cross-section in (axial, radius) from the inner bead round the tread to the outer bead and
    // back along the rim seat, closed so that no glimpse between rim and tyre shows its inside.
    const std::array<glm::vec2, 7> profile = {{{-w, rimRadius},
                                               {-w, 0.9f * r},
                                               {-w + chamfer, r},
                                               {w - chamfer, r},
                                               {w, 0.9f * r},
                                               {w, rimRadius},
                                               {-w, rimRadius}}};
    for (std::size_t s = 0; s + 1 < profile.size(); ++s) {
        const glm::vec2 along = profile[s + 1] - profile[s];
        const glm::vec2 across = glm::normalize(glm::vec2(-along.y, along.x));
        const auto normalAt = [&](float angle) {
            return frame.side * across.x * glm::vec3(1.0f, 0.0f, 0.0f) + across.y * WheelFrame::radial(angle);
        };
        for (int k = 0; k < CarModelWheel::kSegments; ++k) {
            const float a0 = segmentAngle(k), a1 = segmentAngle(k + 1);
            const glm::vec3 p00 = frame.at(profile[s].x, profile[s].y, a0);
            const glm::vec3 p10 = frame.at(profile[s + 1].x, profile[s + 1].y, a0);
            const glm::vec3 p11 = frame.at(profile[s + 1].x, profile[s + 1].y, a1);
            const glm::vec3 p01 = frame.at(profile[s].x, profile[s].y, a1);
            mesh.smoothTriangle(Slot::Tyre, {p00, p10, p11}, {normalAt(a0), normalAt(a0), normalAt(a1)});
            mesh.smoothTriangle(Slot::Tyre, {p00, p11, p01}, {normalAt(a0), normalAt(a1), normalAt(a1)});
        }
    }
}

// A flat ring (or, with `inner` 0, a disc) facing outwards at `axial`.
void buildAnnulus(CarBodyMesh& mesh, const WheelFrame& frame, Slot slot, float axial, float outer, float inner,
                  int segments) {
    for (int k = 0; k < segments; ++k) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        const float a1 = glm::two_pi<float>() * static_cast<float>(k + 1) / static_cast<float>(segments);
        mesh.quadFacing(slot, frame.at(axial, outer, a0), frame.at(axial, outer, a1), frame.at(axial, inner, a1),
                        frame.at(axial, inner, a0), frame.outwards());
    }
}

// Each spoke takes a quarter of its share of the circle at every radius (never more than 7 cm at
// the hub and 10 cm at the rim), so the disc and the calliper show between the spokes.
void buildSpoke(CarBodyMesh& mesh, const WheelFrame& frame, float angle, float hub, float reach, float face,
                int spokes) {
    const float depth = 0.04f;
    const float share = glm::pi<float>() / static_cast<float>(std::max(spokes, 1)) / 4.0f;
    const float hubHalf = std::min(0.035f, share * hub), reachHalf = std::min(0.05f, share * reach);
    const glm::vec3 out = WheelFrame::radial(angle), across = WheelFrame::tangent(angle);
    const auto at = [&](float radius, float offset, float axial) {
        return glm::vec3(frame.side * axial, 0.0f, 0.0f) + radius * out + offset * across;
    };
    mesh.quadFacing(Slot::Rim, at(hub, -hubHalf, face), at(hub, hubHalf, face), at(reach, reachHalf, face),
                    at(reach, -reachHalf, face), frame.outwards());
    for (float sign : {-1.0f, 1.0f}) {
        mesh.quadFacing(Slot::Rim, at(hub, sign * hubHalf, face), at(reach, sign * reachHalf, face),
                        at(reach, sign * reachHalf, face - depth), at(hub, sign * hubHalf, face - depth),
                        sign * across);
    }
}

void buildRim(CarBodyMesh& mesh, const WheelFrame& frame, const CarModelWheel::Size& size, float rimRadius) {
    const float w = size.width * 0.5f;
    const float lip = w - 0.012f;
    const float barrel = rimRadius - 0.03f;
    buildAnnulus(mesh, frame, Slot::Rim, lip, rimRadius + 0.005f, barrel, CarModelWheel::kSegments);
    // The barrel is seen from outside through the spokes, so it faces the axle.
    for (int k = 0; k < CarModelWheel::kSegments; ++k) {
        const float a0 = segmentAngle(k), a1 = segmentAngle(k + 1);
        mesh.quadFacing(Slot::Rim, frame.at(lip, barrel, a0), frame.at(lip, barrel, a1),
                        frame.at(-w + 0.02f, barrel, a1), frame.at(-w + 0.02f, barrel, a0),
                        -WheelFrame::radial((a0 + a1) * 0.5f));
    }
    const float hub = 0.28f * rimRadius;
    for (int s = 0; s < size.spokes; ++s) {
        const float angle = glm::two_pi<float>() * (static_cast<float>(s) + 0.5f) / static_cast<float>(size.spokes);
        buildSpoke(mesh, frame, angle, hub, barrel, w - 0.03f, size.spokes);
    }
    buildAnnulus(mesh, frame, Slot::Rim, w - 0.025f, hub + 0.01f, 0.0f, 8);
}

void buildCalliper(CarBodyMesh& mesh, const WheelFrame& frame, const CarModelWheel::Size& size, float disc) {
    // A curved block over the back of the disc's edge, inside the spokes, level with the axle:
    // there the wheel arch does not hide it and the garage's view sees it between the spokes.
    const float middle = glm::pi<float>();
    const float spread = 0.45f;
    const float inner = disc - 0.06f, outer = disc + 0.02f;
    const float back = -0.04f, front = std::min(0.03f, size.width * 0.5f - 0.075f);
    constexpr int kSteps = 3;
    const auto angleAt = [&](int k) { return middle - spread + 2.0f * spread * static_cast<float>(k) / kSteps; };
    for (int k = 0; k < kSteps; ++k) {
        const float a0 = angleAt(k), a1 = angleAt(k + 1);
        const glm::vec3 radial = WheelFrame::radial((a0 + a1) * 0.5f);
        mesh.quadFacing(Slot::BrakeCalliper, frame.at(back, outer, a0), frame.at(front, outer, a0),
                        frame.at(front, outer, a1), frame.at(back, outer, a1), radial);
        mesh.quadFacing(Slot::BrakeCalliper, frame.at(back, inner, a0), frame.at(front, inner, a0),
                        frame.at(front, inner, a1), frame.at(back, inner, a1), -radial);
        for (const auto& [axial, facing] : {std::pair{front, 1.0f}, std::pair{back, -1.0f}}) {
            mesh.quadFacing(Slot::BrakeCalliper, frame.at(axial, inner, a0), frame.at(axial, outer, a0),
                            frame.at(axial, outer, a1), frame.at(axial, inner, a1), facing * frame.outwards());
        }
    }
    for (const auto& [k, facing] : {std::pair{0, -1.0f}, std::pair{kSteps, 1.0f}}) {
        const float a = angleAt(k);
        mesh.quadFacing(Slot::BrakeCalliper, frame.at(back, inner, a), frame.at(front, inner, a),
                        frame.at(front, outer, a), frame.at(back, outer, a), facing * WheelFrame::tangent(a));
    }
}

}  // namespace

void CarModelWheel::build(const Size& size, bool left, CarModel::Wheel& wheel) {
    const WheelFrame frame{left ? -1.0f : 1.0f};
    const float rimRadius = 0.66f * size.radius;
    const float disc = rimRadius - 0.07f;
    CarBodyMesh mesh;
    buildTyre(mesh, frame, size, rimRadius);
    buildRim(mesh, frame, size, rimRadius);
    buildAnnulus(mesh, frame, Slot::Chrome, -0.01f, disc, 0.0f, 12);
    buildCalliper(mesh, frame, size, disc);

    std::array<std::string_view, CarModel::kSlotCount> names{};
    names[static_cast<std::size_t>(Slot::Tyre)] = "Tyre";
    names[static_cast<std::size_t>(Slot::Rim)] = "Rim";
    names[static_cast<std::size_t>(Slot::Chrome)] = "Brake Disc";
    names[static_cast<std::size_t>(Slot::BrakeCalliper)] = "Brake Calliper";
    wheel.spinning.clear();
    wheel.fixed.clear();
    for (CarModel::Part& part : mesh.takeParts(names)) {
        (part.slot == Slot::BrakeCalliper ? wheel.fixed : wheel.spinning).push_back(std::move(part));
    }
}

}  // namespace ss
