/*
 * Builds the grounds from generated meshes and textures, with no asset files read here. Each build
 * step takes its positions from the class's constants and adds its own objects to the scene, and
 * none reads what another step made. What is drawn and what is touched are largely separate: the
 * flat surfaces are visual only, and one flat collision mesh at height 0 lies under them all. The
 * ramp and fences add solid colliders, while the pickup, the cones and the fences' outer zones are
 * triggers. Meshes are wound so that their faces point outwards, which any new face must follow.
 */
#include "content/proving/ProvingGroundTrack.h"

#include "content/kit/SceneKit.h"
#include "data/SceneTags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/video/ImageBuilder.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/RenderDevice.h"
#include "world/TrafficCone.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ss {

namespace {

using math::kPi;
constexpr float kLandCell = 100.0f;
constexpr float kGrassDrop = 0.05f;    // the grass is drawn just under the surface the cars touch
// Two surfaces at the same height would flicker against each other in the depth buffer, hence the
// 2 cm.
constexpr float kMarkingLift = 0.02f;  // paint lies on the asphalt
constexpr float kGrassTileMetres = 8.0f;
constexpr float kAsphaltTileMetres = 10.0f;
constexpr int kTextureSize = 256;

// Straight markings, metres across the straight.
constexpr float kEdgeLineInset = 0.6f;
// In metres, but painted in whole texture columns, so the drawn width depends on how many columns
// a metre gets.
constexpr float kLineWidth = 0.25f;
constexpr int kLanes = 4;
// The rest of the 10 m tile stays bare, so the gap is 7 m.
constexpr float kDashLength = 3.0f;  // of each 10 m along

constexpr float kFenceTriggerReach = 0.5f;  // the spark trigger stands this far out from each face
// Also the step of the side fence loop, so it must stay above zero.
constexpr float kFenceSegment = 100.0f;

constexpr float kConeHeight = 0.7f;
// Just under half of kConeBase (0.19), so the cone's rim stays on its base plate.
constexpr float kConeRadius = 0.18f;
constexpr float kConeBase = 0.38f;

constexpr float kMarkerSpacing = 250.0f;

const glm::vec4 kAsphalt{0.22f, 0.22f, 0.235f, 1.0f};
const glm::vec4 kPaddockAsphalt{0.27f, 0.27f, 0.28f, 1.0f};
const glm::vec4 kGrass{0.26f, 0.42f, 0.17f, 1.0f};
const glm::vec4 kPaint{0.93f, 0.93f, 0.9f, 1.0f};
const glm::vec4 kConcrete{0.72f, 0.71f, 0.68f, 1.0f};
const glm::vec4 kConeOrange{0.98f, 0.42f, 0.06f, 1.0f};
const glm::vec4 kPickupGlow{0.55f, 0.2f, 1.0f, 0.55f};

std::shared_ptr<Texture> texture(Scene& scene, const Image& image) {
    return scene.engine().video().createTexture(image);
}

// Paints a band of the straight's texture: columns from `u0` to `u1` metres across, rows from `v0`
// to `v1` metres along one tile.
void paintBand(Image& image, float u0, float u1, float v0, float v1, const glm::vec4& colour) {
    // The image covers the straight's full width once, but only one tile of its length: 256 rows
    // over 10 m is 25.6 rows a metre.
    const float perMetreU = static_cast<float>(image.width()) / ProvingGroundTrack::kStraightWidth;
    const float perMetreV = static_cast<float>(image.height()) / kAsphaltTileMetres;
    // Rows are cut down at both ends: a 3 m dash ends at 76.8 and fills rows 0 to 75. Nothing is
    // clipped to the image, so a band must lie within the straight's width and one tile.
    for (int y = static_cast<int>(v0 * perMetreV); y < static_cast<int>(v1 * perMetreV); ++y) {
        // The right edge is rounded up so that a narrow line keeps at least one column. At 12.8
        // columns a metre, a band from 0.6 to 0.85 m runs from 7.68 to 10.88 and fills columns 7
        // to 10.
        for (int x = static_cast<int>(u0 * perMetreU); x < static_cast<int>(std::ceil(u1 * perMetreU)); ++x) {
            image.setPixel(x, y, colour);
        }
    }
}

// One 10 m tile of the straight. The edge lines run the tile's whole length and so join up when it
// repeats, while the lane lines fill only its first 3 m and come out dashed.
Image straightImage() {
    Image image = ImageBuilder::noise(kTextureSize, kTextureSize, kAsphalt, 0.12f, 17u, 4);
    const float width = ProvingGroundTrack::kStraightWidth;
    paintBand(image, kEdgeLineInset, kEdgeLineInset + kLineWidth, 0.0f, kAsphaltTileMetres, kPaint);
    paintBand(image, width - kEdgeLineInset - kLineWidth, width - kEdgeLineInset, 0.0f, kAsphaltTileMetres, kPaint);
    const float lane = width / static_cast<float>(kLanes);
    // Starts at 1 because four lanes have three dividers, at a quarter, a half and three quarters
    // of the width.
    for (int i = 1; i < kLanes; ++i) {
        const float centre = lane * static_cast<float>(i);
        paintBand(image, centre - 0.5f * kLineWidth, centre + 0.5f * kLineWidth, 0.0f, kDashLength, kPaint);
    }
    return image;
}

std::shared_ptr<Material> tiled(Scene& scene, const Image& image, const glm::vec2& scale, float smoothness,
                                float specular) {
    // White, so that the colour comes from the image.
    std::shared_ptr<Material> material = SceneKit::material(glm::vec4(1.0f), smoothness, specular);
    material->texture = texture(scene, image);
    // The number of repeats across the surface, not a size in metres; callers divide the surface's
    // size by the tile's.
    material->textureScale = scale;
    return material;
}

// Makes a flat piece that is only drawn: no collider is added here, and cars are carried by the
// one from buildLand. The renderer is used unchecked, so the object must have come with one.
GameObject& surface(Scene& scene, std::string name, const glm::vec2& size, const Vec3& centre,
                    std::shared_ptr<Material> material) {
    SceneKit kit(scene);
    GameObject& object = kit.meshObject(std::move(name), MeshBuilder::plane(size), std::move(material), centre);
    object.getComponent<MeshRenderer>()->castShadows = false;
    return object;
}

// Points are evenly spaced and the first is not repeated at the end, so a user of the line has to
// close it. The centre's y is the world's z. With 20 points the step is 18 degrees.
std::vector<glm::vec3> circle(const Vec2& centre, float radius, int points, float height) {
    std::vector<glm::vec3> line;
    for (int i = 0; i < points; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(points);
        line.emplace_back(centre.x + radius * std::cos(angle), height, centre.y + radius * std::sin(angle));
    }
    return line;
}

void addQuad(MeshData& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    // a, b, c, d in order round the face, seen from its front.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    // Each quad gets four corners of its own, even where it meets another, so normals are not
    // blended across the edges and the faces stay flat.
    for (const glm::vec3& corner : {a, b, c, d}) mesh.positions.push_back(corner);
    // Two triangles that share the diagonal from a to c and keep the winding of the corners; the
    // face must be convex.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace

// Makes a grid of triangles at height 0 in world coordinates, with neighbouring cells sharing
// vertices. `cellSize` must be above zero, as the spans are divided by it.
CollisionMesh ProvingGroundTrack::flatLand(const Vec2& min, const Vec2& max, float cellSize) {
    // Rounds up so the whole span is covered, with at least one cell even for an empty span. A
    // span of 250 with cells of 100 gives 3 columns.
    const int columns = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cellSize)));
    const int rows = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / cellSize)));
    CollisionMesh mesh;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            // The last line is pulled back to the edge, so the final cell may be narrower: from 0
            // to 250 the lines fall at 0, 100, 200 and 250.
            const float x = std::min(max.x, min.x + cellSize * static_cast<float>(column));
            const float z = std::min(max.y, min.y + cellSize * static_cast<float>(row));
            mesh.vertices.emplace_back(x, 0.0f, z);
        }
    }
    // A row holds one more vertex than it has cells. With 3 columns, column 1 of row 2 is vertex 2
    // * 4 + 1 = 9.
    const auto at = [columns](int column, int row) { return static_cast<std::uint32_t>(row * (columns + 1) + column); };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Corner order (near-left, far-left, near-right) faces up in these axes.
            mesh.indices.insert(mesh.indices.end(), {at(column, row), at(column, row + 1), at(column + 1, row)});
            mesh.indices.insert(mesh.indices.end(),
                                {at(column + 1, row), at(column, row + 1), at(column + 1, row + 1)});
        }
    }
    return mesh;
}

// The ramp's foot is at the origin and it rises along +z to a level deck. There is no underside,
// so it has to stand on the ground.
MeshData ProvingGroundTrack::rampMesh() {
    const float half = 0.5f * kRampWidth;
    const float top = kRampTop;
    const float deckStart = kRampLength;
    const float deckEnd = kRampLength + kRampDeck;
    MeshData mesh;
    // Slope, deck and the drop at the back.
    addQuad(mesh, {-half, 0.0f, 0.0f}, {-half, top, deckStart}, {half, top, deckStart}, {half, 0.0f, 0.0f});
    addQuad(mesh, {-half, top, deckStart}, {-half, top, deckEnd}, {half, top, deckEnd}, {half, top, deckStart});
    addQuad(mesh, {-half, top, deckEnd}, {-half, 0.0f, deckEnd}, {half, 0.0f, deckEnd}, {half, top, deckEnd});
    // Both sides.
    for (const float x : {-half, half}) {
        // The two sides mirror each other, so the corners are listed in opposite orders to make
        // both face outwards.
        const bool left = x < 0.0f;
        const glm::vec3 foot{x, 0.0f, 0.0f}, deckFront{x, top, deckStart}, deckBack{x, top, deckEnd},
            back{x, 0.0f, deckEnd};
        if (left) {
            addQuad(mesh, foot, back, deckBack, deckFront);
        } else {
            addQuad(mesh, foot, deckFront, deckBack, back);
        }
    }
    // Must follow the last quad, since the normals are worked out from the finished triangles.
    mesh.recalculateNormals();
    return mesh;
}

// The origin is at the middle of the foot, so a cone is placed at ground height without an offset.
MeshData ProvingGroundTrack::coneMesh() {
    constexpr int kSegments = 12;
    MeshData cone;
    // The apex is vertex 0 and the rim follows from 1, which is why the rim indices below add 1.
    const auto apex = static_cast<std::uint32_t>(0);
    cone.positions.emplace_back(0.0f, kConeHeight, 0.0f);
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kSegments);
        cone.positions.emplace_back(kConeRadius * std::cos(angle), 0.04f, kConeRadius * std::sin(angle));
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto a = static_cast<std::uint32_t>(1 + i);
        // Wraps round at the end: the last segment joins vertex 12 back to vertex 1.
        const auto b = static_cast<std::uint32_t>(1 + (i + 1) % kSegments);
        // The rim runs from +x towards +z, and taking b before a turns the face outwards.
        cone.indices.insert(cone.indices.end(), {apex, b, a});
    }
    // Done before the base is added, so the box keeps its own normals.
    cone.recalculateNormals();
    MeshData base = MeshBuilder::box({kConeBase, 0.04f, kConeBase});
    // The box is centred on its origin; raised by half its height it fills 0 to 0.04, exactly up
    // to the cone's rim.
    cone.append(base, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.02f, 0.0f)));
    return cone;
}

void ProvingGroundTrack::build(Scene& scene) {
    buildLand(scene);
    buildStraight(scene);
    buildPaddock(scene);
    buildRamp(scene);
    buildPickup(scene);
    buildFences(scene);
    buildCones(scene);
    buildMarkers(scene);
}

void ProvingGroundTrack::buildLand(Scene& scene) {
    const Vec2 size = kLandMax - kLandMin;
    const Vec2 middle = 0.5f * (kLandMin + kLandMax);
    const Image grass = ImageBuilder::noise(128, 128, kGrass, 0.25f, 5u, 8);
    // Drawn 5 cm down so that the grass does not fight with the straight and the paddock, which
    // are drawn at height 0.
    surface(scene, std::string(kGroundName), size, {middle.x, -kGrassDrop, middle.y},
            tiled(scene, grass, size / kGrassTileMetres, 0.1f, 0.02f));
    // The collider under everything, at the driving height.
    GameObject& collider = scene.createObject(std::string(kGroundName) + " Collider");
    collider.addComponent<MeshCollider>().mesh =
        std::make_shared<CollisionMesh>(flatLand(kLandMin, kLandMax, kLandCell));
}

void ProvingGroundTrack::buildStraight(Scene& scene) {
    const float length = kStraightEnd - kStraightStart;
    // The texture is laid once across and repeated every 10 m along, which the painted lines count
    // on: repeating it across would multiply the lanes.
    surface(scene, std::string(kStraightName), {kStraightWidth, length},
            {0.0f, 0.0f, 0.5f * (kStraightStart + kStraightEnd)},
            tiled(scene, straightImage(), {1.0f, length / kAsphaltTileMetres}, 0.25f, 0.06f));
    const Image chequer =
        ImageBuilder::checker(64, 8, 4, glm::vec4(0.95f, 0.95f, 0.95f, 1.0f), glm::vec4(0.05f, 0.05f, 0.05f, 1.0f));
    std::shared_ptr<Material> line = SceneKit::material(glm::vec4(1.0f), 0.2f, 0.05f);
    line->texture = texture(scene, chequer);
    // Centred on z = 0, so it reaches 1.5 m to either side of it.
    surface(scene, "Start Line", {kStraightWidth, 3.0f}, {0.0f, kMarkingLift, 0.0f}, line);
}

void ProvingGroundTrack::buildPaddock(Scene& scene) {
    const Vec2 size = kPaddockMax - kPaddockMin;
    const Vec2 middle = 0.5f * (kPaddockMin + kPaddockMax);
    const Image asphalt = ImageBuilder::noise(128, 128, kPaddockAsphalt, 0.1f, 23u, 4);
    surface(scene, std::string(kPaddockName), size, {middle.x, 0.0f, middle.y},
            tiled(scene, asphalt, size / kAsphaltTileMetres, 0.25f, 0.06f));
    // The paint follows a 96-sided outline, 3.75 degrees a side.
    const std::vector<glm::vec3> ring = circle(kSkidPadCentre, kSkidPadRadius, 96, kMarkingLift);
    SceneKit kit(scene);
    GameObject& pad = kit.meshObject(std::string(kSkidPadName), MeshBuilder::ribbon(ring, 0.4f, true),
                                     SceneKit::material(kPaint, 0.2f, 0.05f));
    pad.getComponent<MeshRenderer>()->castShadows = false;
}

void ProvingGroundTrack::buildRamp(Scene& scene) {
    const MeshData solid = rampMesh();
    SceneKit kit(scene);
    GameObject& ramp = kit.meshObject(std::string(kRampName), solid,
                                      SceneKit::material({0.55f, 0.53f, 0.5f, 1.0f}, 0.2f, 0.05f), kRampFoot);
    // The collider reuses the drawn mesh's vertices and indices, so a change to rampMesh changes
    // both. Both are relative to the object, which stands at kRampFoot.
    auto collision = std::make_shared<CollisionMesh>();
    collision->vertices.assign(solid.positions.begin(), solid.positions.end());
    collision->indices = solid.indices;
    ramp.addComponent<MeshCollider>().mesh = std::move(collision);
}

void ProvingGroundTrack::buildPickup(Scene& scene) {
    SceneKit kit(scene);
    std::shared_ptr<Material> glow = SceneKit::material(kPickupGlow);
    // Additive blending brightens what lies behind the box, and being unlit it keeps its colour
    // whatever the sun does.
    glow->blend = BlendMode::Additive;
    glow->unlit = true;
    GameObject& pickup = kit.meshObject(std::string(kPickupName), MeshBuilder::box(kPickupSize), glow, kPickupCentre);
    pickup.setTag(std::string(SceneTags::kWeightPickup));
    pickup.getComponent<MeshRenderer>()->castShadows = false;
    BoxCollider& trigger = pickup.addComponent<BoxCollider>();
    // A trigger reports contact without stopping the car, and it has the same extent as the
    // visible box.
    trigger.isTrigger = true;
    trigger.size = kPickupSize;
}

// Builds one straight piece: a solid box and, as its child, a larger trigger round the same
// centre. Both carry the fence tag, so code that looks for the tag meets either of them. `centre`
// is the middle of the box, so its y must be half the height for the fence to stand on the ground.
void ProvingGroundTrack::buildFence(Scene& scene, const Vec3& centre, const Vec3& size) {
    SceneKit kit(scene);
    GameObject& fence = kit.meshObject(std::string(kFenceName), MeshBuilder::box(size),
                                       SceneKit::material(kConcrete, 0.15f, 0.05f), centre);
    fence.setTag(std::string(SceneTags::kFence));
    fence.addComponent<BoxCollider>().size = size;
    // A car scraping the fence reaches into this before it touches the concrete.
    GameObject& reach = scene.createObject(std::string(kFenceName) + " Trigger", &fence.transform());
    reach.setTag(std::string(SceneTags::kFence));
    BoxCollider& trigger = reach.addComponent<BoxCollider>();
    trigger.isTrigger = true;
    // Sizes are full extents, so the reach counts twice: a piece 1 m thick gets a trigger 2 m
    // thick. The height stays as it is.
    trigger.size = size + Vec3(2.0f * kFenceTriggerReach, 0.0f, 2.0f * kFenceTriggerReach);
}

void ProvingGroundTrack::buildFences(Scene& scene) {
    const float half = 0.5f * kFenceHeight;
    buildFence(scene, {0.0f, half, kEndWallZ}, {kEndWallWidth, kFenceHeight, kEndWallThickness});
    // Lays whole 100 m pieces, each centred 50 m past its start. The run should be a multiple of
    // 100 m, as the last piece is not shortened: one from 0 to 250 would reach 300.
    for (float z = kSideFenceStart; z < kSideFenceEnd; z += kFenceSegment) {
        buildFence(scene, {kSideFenceX, half, z + 0.5f * kFenceSegment},
                   {kFenceThickness, kFenceHeight, kFenceSegment});
    }
}

void ProvingGroundTrack::buildCones(Scene& scene) {
    SceneKit kit(scene);
    // One mesh and one material serve every cone.
    const std::shared_ptr<Mesh> mesh = kit.mesh(coneMesh());
    const std::shared_ptr<Material> orange = SceneKit::material(kConeOrange, 0.4f, 0.15f);
    std::vector<Vec3> places;
    // Gives 14 cones, the last one at 280 itself.
    for (float z = 20.0f; z <= 280.0f; z += 20.0f) places.emplace_back(-40.0f, 0.0f, z);  // the slalom
    // These stand 3 m outside the painted ring, so a car can follow the line without touching
    // them.
    for (const glm::vec3& point : circle(kSkidPadCentre, kSkidPadRadius + 3.0f, 20, 0.0f)) places.push_back(point);
    for (const Vec3& place : places) {
        GameObject& cone = kit.meshObject(std::string(kConeName), mesh, orange, place);
        BoxCollider& reach = cone.addComponent<BoxCollider>();
        // As a trigger the cone does not hold a car back; the hit is left to TrafficCone.
        reach.isTrigger = true;
        reach.size = {kConeBase, kConeHeight, kConeBase};
        // The cone's origin is at its foot, so the box is raised by half its height to cover it.
        reach.center = {0.0f, 0.5f * kConeHeight, 0.0f};
        cone.addComponent<TrafficCone>();
    }
}

void ProvingGroundTrack::buildMarkers(Scene& scene) {
    SceneKit kit(scene);
    const std::shared_ptr<Mesh> post = kit.mesh(MeshBuilder::box({0.3f, 1.6f, 0.3f}));
    const std::shared_ptr<Material> white = SceneKit::material(kPaint, 0.3f, 0.1f);
    const std::shared_ptr<Material> red = SceneKit::material({0.8f, 0.1f, 0.08f, 1.0f}, 0.3f, 0.1f);
    // Posts stand 3 m beyond each edge of the straight.
    const float side = 0.5f * kStraightWidth + 3.0f;
    int count = 0;
    // The first pair stands at 250, not at the start line, and none stands at kStraightEnd itself.
    // The count goes up once a pair, so both posts of a pair share a colour: white at 250, red at
    // 500.
    for (float z = kMarkerSpacing; z < kStraightEnd; z += kMarkerSpacing, ++count) {
        const std::shared_ptr<Material>& colour = count % 2 == 0 ? white : red;
        // The posts are 1.6 m high and centred on their origin, so 0.8 puts their feet on the
        // ground.
        for (const float x : {-side, side}) kit.meshObject("Distance Marker", post, colour, {x, 0.8f, z});
    }
}

}  // namespace ss
