/*
 * Builds the low-poly scenery meshes by stacking boxes, cylinders, spheres, cones and flat leaves.
 * The small helpers above the class methods each make or place one piece, and add() paints it in a
 * single colour before appending it, so a model grows as one MeshData with no materials. forProp()
 * turns a prop kind and radius into a call of the matching model method, while footprint() answers
 * separately with the size of the physics box. Nothing is shared between calls: each builds and
 * returns a mesh of its own.
 */
#include "content/tracks/TrackSceneryModels.h"

#include "platform/core/Math.h"
#include "platform/video/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

using PropKind = TrackPlacements::PropKind;

using math::kPi;

// Colours of the man-made parts, the same in every look; foliage, bark and seats come from
// RaceSceneLook instead.
const glm::vec4 kConcrete{0.70f, 0.69f, 0.66f, 1.0f};
const glm::vec4 kSteel{0.46f, 0.48f, 0.52f, 1.0f};
const glm::vec4 kLampGlow{1.0f, 0.95f, 0.80f, 1.0f};
const glm::vec4 kConeOrange{0.98f, 0.42f, 0.06f, 1.0f};
const glm::vec4 kWhite{0.95f, 0.95f, 0.95f, 1.0f};
const glm::vec4 kRubber{0.07f, 0.07f, 0.08f, 1.0f};

glm::mat4 at(const glm::vec3& position) { return glm::translate(glm::mat4(1.0f), position); }

// Adds `piece` in one colour, moved by `transform`.
void add(MeshData& model, MeshData piece, const glm::vec4& colour, const glm::mat4& transform) {
    // One colour per vertex, so the colour list stays parallel to the positions when the piece is
    // appended. Any colours the piece came with are replaced.
    piece.colours.assign(piece.positions.size(), colour);
    model.append(piece, transform);
}

// A box standing on y = `base`, centred on x and z.
void addBlock(MeshData& model, const glm::vec3& size, const glm::vec3& centreOfBase, const glm::vec4& colour) {
    // The box is centred on its own origin, so it goes up by half its height to stand on the base
    // point.
    add(model, MeshBuilder::box(size), colour, at(centreOfBase + glm::vec3(0.0f, 0.5f * size.y, 0.0f)));
}

// A cylinder standing on y = `base`.
void addColumn(MeshData& model, float radius, float height, const glm::vec3& centreOfBase, const glm::vec4& colour,
               int segments = 8) {
    add(model, MeshBuilder::cylinder(radius, height, segments), colour,
        at(centreOfBase + glm::vec3(0.0f, 0.5f * height, 0.0f)));
}

// A closed cone: base ring at y = `base`, apex `height` above it.
MeshData cone(float radius, float height, int segments) {
    // Vertex 0 is the apex and vertices 1 to `segments` are the base ring, which the sides and the
    // base share.
    MeshData mesh;
    mesh.positions.emplace_back(0.0f, height, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        mesh.positions.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    // Wraps past the last segment back to the first: with 8 segments, ring(7) is 8 and ring(8) is
    // 1 again, which closes the cone. The 1 skips the apex.
    const auto ring = [segments](int i) { return static_cast<std::uint32_t>(1 + (i % segments)); };
    for (int i = 0; i < segments; ++i) mesh.indices.insert(mesh.indices.end(), {0u, ring(i + 1), ring(i)});
    // The base, a fan from the first ring vertex, facing down.
    for (int i = 1; i + 1 < segments; ++i) mesh.indices.insert(mesh.indices.end(), {ring(0), ring(i), ring(i + 1)});
    mesh.recalculateNormals();
    return mesh;
}

// The class's methods have to come through here for a cone: inside the class the name `cone` finds
// TrackSceneryModels::cone(), which takes no arguments and hides the free function.
void addCone(MeshData& model, float radius, float height, float base, const glm::vec4& colour, int segments = 8) {
    add(model, cone(radius, height, segments), colour, at({0.0f, base, 0.0f}));
}

// A factor above 1 lightens and one below 1 darkens. The clamp keeps a bright colour from passing
// 1, and alpha is left as it was.
glm::vec4 shade(const glm::vec4& colour, float factor) {
    return {glm::clamp(glm::vec3(colour) * factor, 0.0f, 1.0f), colour.a};
}

// Fronds of a palm: flat leaves drooping out from the crown in every direction.
void addFronds(MeshData& model, float span, float crown, const glm::vec4& colour) {
    constexpr int kFronds = 7;
    for (int i = 0; i < kFronds; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kFronds);
        const glm::vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
        const glm::vec3 side{-out.z, 0.0f, out.x};
        MeshData leaf;
        const glm::vec3 root{0.0f, crown, 0.0f};
        // Each leaf is a kite that rises a little to its widest point and then falls to the tip.
        // With span 2.8 and crown 6, the middle is at height 6.28 and the tip at 4.74.
        const glm::vec3 tip = root + out * span + glm::vec3(0.0f, -0.45f * span, 0.0f);
        const glm::vec3 middle = root + out * (0.5f * span) + glm::vec3(0.0f, 0.1f * span, 0.0f);
        leaf.positions = {root, middle + side * (0.22f * span), tip, middle - side * (0.22f * span)};
        // Both faces, each with vertices of its own, so the leaf shows lit from below and above.
        MeshData underside = leaf;
        leaf.indices = {0, 1, 2, 0, 2, 3};
        // The same two triangles wound the other way, so their normals point down.
        underside.indices = {0, 2, 1, 0, 3, 2};
        leaf.recalculateNormals();
        underside.recalculateNormals();
        add(model, std::move(leaf), colour, glm::mat4(1.0f));
        add(model, std::move(underside), shade(colour, 0.8f), glm::mat4(1.0f));
    }
}

}  // namespace

MeshData TrackSceneryModels::tree(float radius, const RaceSceneLook& look) {
    // Keeps a tiny or zero radius from giving an invisible tree. Every size below is a multiple of
    // r, so the whole tree scales together.
    const float r = std::max(radius, 1.0f);
    MeshData model;
    switch (look.trees) {
        case RaceSceneLook::Trees::Pine: {
            const float trunk = 1.2f * r;
            // The cones overlap each other and the trunk so that no gap shows. For r = 2 the trunk
            // ends at 2.4, the lower cone runs from 1.44 to 5.84 and the upper one from 4.04 to
            // 7.64.
            addColumn(model, 0.12f * r, trunk, glm::vec3(0.0f), look.bark, 6);
            addCone(model, r, 2.2f * r, 0.6f * trunk, look.foliage);
            addCone(model, 0.72f * r, 1.8f * r, 0.6f * trunk + 1.3f * r, shade(look.foliage, 1.12f));
            break;
        }
        case RaceSceneLook::Trees::Palm: {
            const float height = 3.0f * r;
            addColumn(model, 0.09f * r, height, glm::vec3(0.0f), look.bark, 6);
            addFronds(model, 1.4f * r, height, look.foliage);
            break;
        }
        case RaceSceneLook::Trees::Broadleaf: {
            // The crown is sunk onto the trunk: for r = 2 the trunk ends at 2.2 and the big
            // sphere, centred at 3.6, starts at 1.6. The smaller, lighter sphere sits off centre
            // to break the round outline.
            const float trunk = 1.1f * r;
            addColumn(model, 0.12f * r, trunk, glm::vec3(0.0f), look.bark, 6);
            add(model, MeshBuilder::sphere(r, 5, 8), look.foliage, at({0.0f, trunk + 0.7f * r, 0.0f}));
            add(model, MeshBuilder::sphere(0.65f * r, 4, 7), shade(look.foliage, 1.15f),
                at({0.35f * r, trunk + 1.45f * r, -0.2f * r}));
            break;
        }
    }
    return model;
}

MeshData TrackSceneryModels::grandstand(float width, const RaceSceneLook& look) {
    constexpr int kTiers = 5;
    constexpr float kTierDepth = 1.4f;
    constexpr float kTierRise = 0.7f;
    constexpr float kRoofHeight = 6.2f;
    const float depth = kTiers * kTierDepth;
    MeshData model;
    // Tiers step up from the front (+z, towards the road) to the back.
    for (int tier = 0; tier < kTiers; ++tier) {
        // Depth is 7, so tier 0 has its front at z = 3.5 and a top at 0.7, while tier 4 has its
        // front at -2.1 and a top at 3.5. Every tier is a solid block down to the ground.
        const float front = 0.5f * depth - static_cast<float>(tier) * kTierDepth;
        const float rise = static_cast<float>(tier + 1) * kTierRise;
        addBlock(model, {width, rise, kTierDepth}, {0.0f, 0.0f, front - 0.5f * kTierDepth}, kConcrete);
        const glm::vec4 seat = tier % 2 == 0 ? look.seats : shade(look.seats, 0.8f);
        addBlock(model, {width - 0.4f, 0.25f, 0.5f}, {0.0f, rise, front - 0.9f}, seat);
    }
    addBlock(model, {width, kRoofHeight, 0.3f}, {0.0f, 0.0f, -0.5f * depth}, shade(kConcrete, 0.9f));
    for (const float side : {-0.5f, 0.5f}) {
        // Moved in by half the wall's thickness, so the outer face is flush with the stand: at
        // width 10 the wall is centred on 4.85 and ends at 5.
        addBlock(model, {0.3f, kRoofHeight, depth}, {side * (width - 0.3f), 0.0f, 0.0f}, shade(kConcrete, 0.85f));
    }
    // The roof spans z from -3.7 to 4.3, so it overhangs the front tier by 0.8 and just covers the
    // back wall.
    addBlock(model, {width + 0.6f, 0.25f, depth + 1.0f}, {0.0f, kRoofHeight, 0.3f}, kSteel);
    return model;
}

MeshData TrackSceneryModels::lampPost() {
    constexpr float kHeight = 8.0f;
    constexpr float kArm = 1.6f;
    MeshData model;
    addBlock(model, {0.5f, 0.4f, 0.5f}, glm::vec3(0.0f), kConcrete);
    addColumn(model, 0.1f, kHeight, glm::vec3(0.0f), kSteel, 6);
    addBlock(model, {0.12f, 0.12f, kArm}, {0.0f, kHeight - 0.12f, 0.5f * kArm}, kSteel);
    // Hangs under the arm's end: its top is at 7.86 and the arm's underside at 7.88.
    addBlock(model, {0.45f, 0.16f, 0.8f}, {0.0f, kHeight - 0.3f, kArm}, kLampGlow);
    return model;
}

// The white band has to be wider than the cone where it sits. At its foot, 0.36 up, the cone has
// narrowed to about 0.109, so the band's 0.125 stands out; a much narrower band would vanish
// inside.
MeshData TrackSceneryModels::cone() {
    MeshData model;
    addBlock(model, {0.42f, 0.04f, 0.42f}, glm::vec3(0.0f), kConeOrange);
    addCone(model, 0.19f, kConeHeight, 0.04f, kConeOrange, 10);
    // A reflective band round the middle.
    addColumn(model, 0.125f, 0.1f, {0.0f, 0.36f, 0.0f}, kWhite, 10);
    return model;
}

MeshData TrackSceneryModels::tyreStack(float radius) {
    MeshData model;
    // One stack in the middle and, for a wider footprint, a ring of stacks round it.
    std::vector<glm::vec3> stacks{glm::vec3(0.0f)};
    // Radius of the circle the outer stacks stand on, set so that their tyres end at the
    // footprint's edge. It needs a radius above 0.72; below that only the middle stack is made.
    const float ring = radius - kTyreRadius;
    if (ring > kTyreRadius) {
        // As many tyre widths as fit round the circle, rounded down. A radius of 1 gives a ring of
        // 0.64 and 5.58 widths, so 5 stacks and the middle one.
        const int count = std::max(3, static_cast<int>(2.0f * kPi * ring / (2.0f * kTyreRadius)));
        for (int i = 0; i < count; ++i) {
            const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
            stacks.emplace_back(ring * std::cos(angle), 0.0f, ring * std::sin(angle));
        }
    }
    constexpr int kTyres = 4;
    // Each tyre gets 0.25 of height and is drawn 0.23 high, which leaves a thin gap that separates
    // it from the next.
    const float tyreHeight = kTyreStackHeight / kTyres;
    for (const glm::vec3& base : stacks) {
        for (int tyre = 0; tyre < kTyres; ++tyre) {
            const glm::vec4 colour = tyre == kTyres - 1 ? kWhite : kRubber;
            addColumn(model, kTyreRadius, tyreHeight * 0.92f,
                      base + glm::vec3(0.0f, tyreHeight * static_cast<float>(tyre), 0.0f), colour, 10);
        }
    }
    return model;
}

// The radius is half a grandstand's width; lamp posts and cones have one fixed size and ignore it.
MeshData TrackSceneryModels::forProp(PropKind kind, float radius, const RaceSceneLook& look) {
    switch (kind) {
        case PropKind::Tree: return tree(radius, look);
        case PropKind::Grandstand: return grandstand(2.0f * radius, look);
        case PropKind::LampPost: return lampPost();
        case PropKind::Cone: return cone();
        case PropKind::TyreStack: return tyreStack(radius);
    }
    return {};
}

// Trees, grandstands and lamp posts share a box 3 high, whatever the height of their models. Sizes
// are full extents, hence twice the radius.
glm::vec3 TrackSceneryModels::footprint(PropKind kind, float radius) {
    switch (kind) {
        case PropKind::Cone: return {0.42f, kConeHeight, 0.42f};
        case PropKind::TyreStack: return {2.0f * radius, kTyreStackHeight, 2.0f * radius};
        default: return {2.0f * radius, 3.0f, 2.0f * radius};
    }
}

}  // namespace ss
