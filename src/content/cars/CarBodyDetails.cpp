/*
 * Builds the lamps, exhausts, mirrors and design-dependent extras of a car body into a
 * CarBodyMesh, placing them from the shell's stations and the design's numbers. The station list
 * runs from tail to nose, so its front is the tail face and its back the nose face. build() marks
 * the mesh, runs the builders that make left-side parts, mirrors what they added, and only then
 * runs those that span the car or do their own mirroring. The lamp and exhaust builders also fill
 * index 0 of the Fittings, which build() reflects into index 1.
 */
#include "content/cars/CarBodyDetails.h"

#include <algorithm>

namespace ss {

namespace {

using Slot = CarModel::Slot;
using Spoiler = CarBodyDesign::Spoiler;
using Shell = CarBodyShell;

// Lamp boxes are centred 1 cm outside the end face, so 3 cm of this depth stands out and 1 cm is
// sunk into the body.
constexpr float kLampDepth = 0.04f;
constexpr float kGlowProud = 0.008f;  // a glow stands this far proud of its lens, so it covers it

// Half width of an end face across the lamp band (between the widest line and the shoulder).
float lampBandHalf(const Shell::Station& end) {
    // The half outline lies on the left, where x is negative, hence the minus signs. The smaller
    // of the two widths keeps a lamp on the face at both the bottom and the top of the band.
    return std::min(-end.half[Shell::kWidest].x, -end.half[Shell::kShoulder].x);
}

// Centre height and height of the lamps on an end face.
glm::vec2 lampBand(const Shell::Station& end, float lampHeight) {
    const float low = end.half[Shell::kWidest].y;
    const float high = end.half[Shell::kShoulder].y;
    // With the widest line at 0.5 and the shoulder at 0.8, the centre is at 0.674 and the height
    // is capped at 0.21. The cap keeps a lamp inside the band: at its tallest it covers the band
    // from 23% to 93%.
    return {glm::mix(low, high, 0.58f), std::min(lampHeight, 0.7f * (high - low))};
}

}  // namespace

CarBodyDetails::CarBodyDetails(const CarBodyDesign& design, const CarBodyShell& shell, const CarBodyCabin& cabin)
    : design_(design), shell_(shell), cabin_(cabin) {}

void CarBodyDetails::buildLamps(CarBodyMesh& mesh, Fittings& fittings) const {
    const float width = design_.lampWidth;
    const Shell::Station& nose = shell_.stations().back();
    const glm::vec2 front = lampBand(nose, design_.lampHeight);
    // The lamp's outer edge stays 5 cm inside the band's edge: with a half width of 0.8 and a lamp
    // 0.3 wide the centre is at x = -0.6 and the lamp reaches from -0.75 to -0.45.
    const float frontX = -(lampBandHalf(nose) - 0.05f - width * 0.5f);
    fittings.headLights[0] = {frontX, front.x, nose.z + 0.01f};
    mesh.box(Slot::HeadLight, fittings.headLights[0], {width, front.y, kLampDepth});

    // At the back a dark lens always shows; the brake glow, a little smaller and a few
    // millimetres proud of it, covers it whenever the glow's object is switched on.
    const Shell::Station& tail = shell_.stations().front();
    const glm::vec2 rear = lampBand(tail, design_.lampHeight);
    const float rearX = -(lampBandHalf(tail) - 0.05f - width * 0.5f);
    const glm::vec3 lens{rearX, rear.x, tail.z - 0.01f};
    mesh.box(Slot::TailLight, lens, {width, rear.y, kLampDepth});
    fittings.brakeLights[0] = lens - glm::vec3(0.0f, 0.0f, kGlowProud);
    // Glow and lens share one depth, so moving the centre by kGlowProud moves the whole outer face
    // clear of the lens and the two never lie in the same plane.
    mesh.box(Slot::BrakeLight, fittings.brakeLights[0], {width - 0.03f, rear.y - 0.02f, kLampDepth});

    // The reverse lamp sits inboard of the tail lamp with a 3 cm gap: 7.5 cm from edge to centre,
    // less half of its own 9 cm. Its twin comes from mirroring, so it has to stay left of the
    // centre line.
    const glm::vec3 reverseLens{rearX + width * 0.5f + 0.075f, rear.x, lens.z};
    const float reverseHeight = rear.y * 0.8f;
    mesh.box(Slot::Chrome, reverseLens, {0.09f, reverseHeight, kLampDepth});
    fittings.reverseLights[0] = reverseLens - glm::vec3(0.0f, 0.0f, kGlowProud);
    mesh.box(Slot::ReverseLight, fittings.reverseLights[0], {0.07f, reverseHeight - 0.02f, kLampDepth});
}

// The tube starts 3 cm inside the body because only its far end gets a disc; the open start has to
// be hidden. The tip ends 7 cm behind the tail and doubles as the emitter position, pointing
// backwards.
void CarBodyDetails::buildExhausts(CarBodyMesh& mesh, Fittings& fittings) const {
    const Shell::Station& tail = shell_.stations().front();
    const float y = tail.half[Shell::kUnderside].y + 0.06f;
    const glm::vec3 inside{-design_.exhaustSpread, y, tail.z + 0.03f};
    const glm::vec3 tip{-design_.exhaustSpread, y, tail.z - 0.07f};
    mesh.tube(Slot::Chrome, Slot::Trim, inside, tip, 0.042f, 10);
    fittings.exhausts[0] = {tip, {0.0f, 0.0f, -1.0f}};
}

void CarBodyDetails::buildMirror(CarBodyMesh& mesh) const {
    const float z = design_.windscreenBase - 0.12f;
    const glm::vec3 root = shell_.at(z).point(Shell::kShoulder) + glm::vec3(0.02f, 0.03f, 0.0f);
    const glm::vec3 housing = root + glm::vec3(-0.16f, 0.1f, -0.02f);
    mesh.box(Slot::Paint, housing, {0.15f, 0.09f, 0.1f});
    // The stalk ends inside the housing, 5 cm inboard of its centre where the box reaches 7.5 cm,
    // so the beam's open end does not show.
    mesh.beam(Slot::Trim, root, housing + glm::vec3(0.05f, -0.01f, 0.0f), 0.03f);
}

// A wedge that rises from the bonnet towards an upright dark mouth at z1. Only the half up to x =
// 0 is made; the mirrored half closes it.
void CarBodyDetails::buildScoop(CarBodyMesh& mesh) const {
    const float z0 = design_.windscreenBase + 0.3f;
    // The front axle must lie more than 0.3 m ahead of the windscreen base, or z1 no longer lies
    // ahead of z0. With the default design z0 is 0.9 and z1 is 1.25, the axle being nearer than
    // 1.6.
    const float z1 = std::min(design_.windscreenBase + 1.0f, design_.frontAxle());
    const float y0 = shell_.at(z0).point(Shell::kCentre).y - 0.01f;
    const float y1 = shell_.at(z1).point(Shell::kCentre).y - 0.01f;
    const float rise = 0.08f;
    const glm::vec3 rearSide{-0.2f, y0, z0}, rearCentre{0.0f, y0, z0};
    const glm::vec3 frontSide{-0.22f, y1, z1}, frontTop{-0.2f, y1 + rise, z1};
    const glm::vec3 frontCentre{0.0f, y1, z1}, frontCentreTop{0.0f, y1 + rise + 0.005f, z1};
    mesh.quadFacing(Slot::Paint, rearSide, rearCentre, frontCentreTop, frontTop, {0.0f, 1.0f, -0.1f});
    // A triangle passed as a quad with its first corner repeated: the second half has no area and
    // triangle() drops it.
    mesh.quadFacing(Slot::Paint, rearSide, frontSide, frontTop, rearSide, {-1.0f, 0.0f, 0.0f});
    mesh.quadFacing(Slot::Trim, frontSide, frontCentre, frontCentreTop, frontTop, {0.0f, 0.0f, 1.0f});
}

void CarBodyDetails::buildRoofSpoiler(CarBodyMesh& mesh) const {
    // The box overlaps the roof's rear edge by about 3 cm and is tilted with its front up, so the
    // trailing edge hangs about 1.8 cm below the centre.
    const float width = 2.0f * (cabin_.roofHalfWidth() - 0.02f);
    const glm::vec3 centre{0.0f, design_.roofHeight + 0.03f, design_.roofRear - 0.1f};
    mesh.box(Slot::Paint, centre, {width, 0.035f, 0.26f}, CarBodyMesh::pitched(8.0f));
}

void CarBodyDetails::buildBootLip(CarBodyMesh& mesh, float length, float height) const {
    // A wedge across the boot's trailing edge, following the boot's crown.
    const Shell::Station leading = shell_.at(design_.rearEnd() + length);
    const Shell::Station trailing = shell_.at(design_.rearEnd() + 0.03f);
    // Sinking the base 5 mm below the surface leaves no gap between the wedge and the boot.
    const glm::vec3 sink{0.0f, 0.005f, 0.0f};
    const glm::vec3 lift{0.0f, height, -0.015f};
    // The last strip ends on the centre line, where its mirror image takes over.
    for (std::size_t k = Shell::kTopEdge; k < Shell::kCentre; ++k) {
        const glm::vec3 a = leading.point(k) - sink, b = leading.point(k + 1) - sink;
        const glm::vec3 c = trailing.point(k + 1) - sink, d = trailing.point(k) - sink;
        mesh.quadFacing(Slot::Paint, a, b, c + lift, d + lift, {0.0f, 1.0f, -0.2f});
        mesh.quadFacing(Slot::Paint, d, c, c + lift, d + lift, {0.0f, 0.0f, -1.0f});
    }
    const glm::vec3 a = leading.point(Shell::kTopEdge) - sink, d = trailing.point(Shell::kTopEdge) - sink;
    mesh.quadFacing(Slot::Paint, a, d, d + lift, a, {-1.0f, 0.0f, 0.0f});
}

// Must run after build() has mirrored the left side: it sets its own mark for the strut and end
// plate, and the blade already spans both sides.
void CarBodyDetails::buildWing(CarBodyMesh& mesh) const {
    const float z = design_.rearEnd() + 0.3f;
    const float deck = shell_.at(z).point(Shell::kCentre).y;
    const float height = deck + 0.3f;
    const float span = 1.72f;
    const CarBodyMesh::Mark left = mesh.mark();
    mesh.beam(Slot::Trim, {-0.42f, deck - 0.02f, z + 0.02f}, {-0.42f, height, z - 0.04f}, 0.04f);
    mesh.box(Slot::Trim, {-span * 0.5f, height + 0.02f, z - 0.08f}, {0.02f, 0.2f, 0.4f});
    mesh.mirrorSince(left);
    // The trailing edge stands higher than the leading one, pressing the tail down.
    mesh.box(Slot::Trim, {0.0f, height + 0.02f, z - 0.08f}, {span, 0.035f, 0.32f}, CarBodyMesh::pitched(-9.0f));
}

// The splitter reaches 3 cm ahead of the nose and 2 cm past the underside on each side. The fins
// hang with their top edge level with the underside at z, two per side after mirroring.
void CarBodyDetails::buildAero(CarBodyMesh& mesh) const {
    const Shell::Station& nose = shell_.stations().back();
    const float half = -nose.half[Shell::kUnderside].x;
    mesh.box(Slot::Trim, {0.0f, design_.frontLip - 0.01f, nose.z - 0.08f}, {2.0f * half + 0.04f, 0.025f, 0.22f});
    const float z = design_.rearEnd() + 0.2f;
    const float y = shell_.underside(z) - 0.05f;
    const CarBodyMesh::Mark left = mesh.mark();
    for (float x : {0.25f, 0.55f}) mesh.box(Slot::Trim, {-x, y, z}, {0.02f, 0.1f, 0.36f});
    mesh.mirrorSince(left);
}

CarBodyDetails::Fittings CarBodyDetails::build(CarBodyMesh& mesh) const {
    Fittings fittings;
    const CarBodyMesh::Mark left = mesh.mark();
    buildLamps(mesh, fittings);
    buildExhausts(mesh, fittings);
    buildMirror(mesh);
    if (design_.bonnetScoop) buildScoop(mesh);
    if (design_.spoiler == Spoiler::Lip) buildBootLip(mesh, 0.24f, 0.05f);
    if (design_.spoiler == Spoiler::Ducktail) buildBootLip(mesh, 0.38f, 0.09f);
    // Everything added since the mark gets a twin, so a part that crosses the centre line must be
    // added below this call or it would be doubled.
    mesh.mirrorSince(left);

    if (design_.spoiler == Spoiler::Roof) buildRoofSpoiler(mesh);
    if (design_.spoiler == Spoiler::Wing) buildWing(mesh);
    if (design_.aeroKit) buildAero(mesh);

    // mirrorSince() reflects triangles only, so the fitting positions need reflecting here. The
    // exhaust direction has no x component and is reused as it is.
    fittings.headLights[1] = CarBodyMesh::mirrored(fittings.headLights[0]);
    fittings.brakeLights[1] = CarBodyMesh::mirrored(fittings.brakeLights[0]);
    fittings.reverseLights[1] = CarBodyMesh::mirrored(fittings.reverseLights[0]);
    fittings.exhausts[1] = {CarBodyMesh::mirrored(fittings.exhausts[0].position), fittings.exhausts[0].direction};
    return fittings;
}

}  // namespace ss
