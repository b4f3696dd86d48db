/*
 * Fills a scene with the visible and solid parts of a race circuit, working from the track's
 * finished meshes and prop placements. The build steps read the same track and look and hand
 * nothing to one another, so what links them is that their objects must line up in the world. Road
 * surfaces and barriers are drawn in cells with generated textures, while the driving surface,
 * barriers and ground collide through separate objects that carry no renderer. Grid paint and
 * merged scenery are given no collider here; obstacles are drawn and collide as single objects.
 */
#include "content/tracks/TrackScenery.h"

#include "content/kit/SceneKit.h"
#include "content/tracks/Track.h"
#include "content/tracks/TrackLand.h"
#include "content/tracks/TrackSceneryModels.h"
#include "data/SceneTags.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/video/ImageBuilder.h"
#include "platform/video/RenderDevice.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace ss {

namespace {

constexpr int kAsphaltSize = 256;
// On a 12 m road these two shares put the line from 0.24 m to 0.48 m in from the edge.
constexpr float kEdgeLineFrom = 0.02f;  // of the road's width, from each edge
constexpr float kEdgeLineTo = 0.04f;
constexpr float kCentreLineHalf = 0.01f;
constexpr float kDashShare = 0.35f;   // of each image along the road
constexpr float kStripeFrom = 0.62f;  // of the barrier's height: the stripes above, concrete below
constexpr int kBarrierImageWidth = 64;
constexpr int kBarrierImageHeight = 32;
constexpr int kVergeImageSize = 128;
constexpr float kBarrierFriction = 0.1f;  // cars slide along a wall rather than catch on it
constexpr float kPaintLift = 0.02f;
constexpr float kGridBoxWidth = 3.0f;
constexpr float kGridBoxLength = 5.0f;
constexpr float kGridLine = 0.22f;

std::shared_ptr<Texture> texture(Scene& scene, const Image& image) {
    return scene.engine().video().createTexture(image);
}

std::shared_ptr<Material> textured(Scene& scene, const Image& image, float smoothness, float specular) {
    std::shared_ptr<Material> material = SceneKit::material(glm::vec4(1.0f), smoothness, specular);
    material->texture = texture(scene, image);
    return material;
}

// Copies both arrays, so the collider does not depend on the track's meshes staying alive. The
// indices point into the positions, so both must come from the same mesh.
std::shared_ptr<CollisionMesh> collisionOf(const std::vector<glm::vec3>& positions,
                                           const std::vector<std::uint32_t>& indices) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices.assign(positions.begin(), positions.end());
    mesh->indices = indices;
    return mesh;
}

// Returns the object so that the caller can add to it, as buildColliders does with the barriers'
// tag. The name is copied, so a temporary string may be passed.
GameObject& staticCollider(Scene& scene, std::string_view name, std::shared_ptr<CollisionMesh> mesh, float friction) {
    GameObject& object = scene.createObject(std::string(name));
    MeshCollider& collider = object.addComponent<MeshCollider>();
    collider.mesh = std::move(mesh);
    collider.material.friction = friction;
    return object;
}

// Paints `colour` over the pixels whose centres lie in the given share of the image.
void paint(Image& image, float u0, float u1, float v0, float v1, const glm::vec4& colour) {
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        // Both ranges include their start and exclude their end, so bands that share a border
        // never paint the same pixel. On the 64-pixel barrier image, 0 to 0.5 takes columns 0 to
        // 31 and 0.5 to 1 takes 32 to 63.
        if (v < v0 || v >= v1) continue;
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            if (u >= u0 && u < u1) image.setPixel(x, y, colour);
        }
    }
}

// Appends the triangles a-b-c and a-c-d, so the corners must be given in order round the edge.
// Callers here go front left, back left, back right, front right; keep to that, or some quads will
// wind the opposite way from the rest.
void addQuad(MeshData& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
             const glm::vec3& normal, const glm::vec4& colour) {
    // Taken before the corners are pushed, so the indices refer to this quad's vertices and not to
    // those already in the mesh.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.colours.push_back(colour);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The rotation applies first, about the prop's own base, and then the move. Swapped, the prop
// would swing round the world origin.
glm::mat4 poseMatrix(const TrackPlacements::Pose& pose) {
    return glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
}

}  // namespace

void TrackScenery::build(Scene& scene, const Track& track, const RaceSceneLook& look) {
    buildSurfaces(scene, track, look);
    buildGridBoxes(scene, track, look);
    buildColliders(scene, track, look);
    buildScenery(scene, track, look);
    buildObstacles(scene, track, look);
}

// Across the image is across the road, and up the image is along it. With 256 pixels the edge
// lines cover columns 5 to 9 and 246 to 250, the centre line columns 125 to 130, and its dash the
// first 90 rows, leaving the other 166 as the gap.
Image TrackScenery::asphaltImage(const RaceSceneLook& look) {
    Image image = ImageBuilder::noise(kAsphaltSize, kAsphaltSize, look.asphalt, 0.18f, look.textureSeed, 4);
    paint(image, kEdgeLineFrom, kEdgeLineTo, 0.0f, 1.0f, look.lines);
    paint(image, 1.0f - kEdgeLineTo, 1.0f - kEdgeLineFrom, 0.0f, 1.0f, look.lines);
    paint(image, 0.5f - kCentreLineHalf, 0.5f + kCentreLineHalf, 0.0f, kDashShare, look.lines);
    return image;
}

Image TrackScenery::barrierImage(const RaceSceneLook& look) {
    // The seed is offset by a different amount for each noise image (0 asphalt, 1 barrier, 2
    // run-off, 3 land), so that they do not share one pattern.
    Image image =
        ImageBuilder::noise(kBarrierImageWidth, kBarrierImageHeight, look.barrier, 0.12f, look.textureSeed + 1u, 4);
    // The stripes go over the noise, so they must be painted after it. Of the 32 rows, 20 to 31
    // are striped, half in the look's colour and half near white; rows 0 to 19 stay concrete.
    paint(image, 0.0f, 0.5f, kStripeFrom, 1.0f, look.barrierStripe);
    paint(image, 0.5f, 1.0f, kStripeFrom, 1.0f, glm::vec4(0.95f, 0.95f, 0.95f, 1.0f));
    return image;
}

void TrackScenery::buildSurfaces(Scene& scene, const Track& track, const RaceSceneLook& look) {
    const RoadBuilder::Meshes& meshes = track.meshes();
    SceneKit kit(scene);
    // The road, kerbs, run-off and land lie nearly flat under everything else, so the shadows
    // they could cast would fall on themselves; left out of the sun's view they leave most of the
    // shadow map untouched, which was most of its cost. Barriers and scenery still cast.
    enum class Casts { Shadows, Nothing };
    // What lies under the rest draws after it (Renderer::drawOrder): the road's surfaces over the
    // land, the land last.
    enum DrawOrder : int { kStanding = 0, kSurface = 1, kLand = 2 };
    // Draws one mesh as several objects that share a name and a material, each covering one cell.
    // Looking an object up by that name therefore cannot tell the cells apart.
    const auto inCells = [&kit](std::string_view name, const MeshData& mesh, const std::shared_ptr<Material>& material,
                                Casts casts, DrawOrder order) {
        for (const MeshData& cell : mesh.splitIntoCells(kSurfaceCell)) {
            // Relies on meshObject having put a MeshRenderer on the object, as the result is
            // dereferenced directly.
            MeshRenderer& renderer = *kit.meshObject(std::string(name), cell, material).getComponent<MeshRenderer>();
            renderer.castShadows = casts == Casts::Shadows;
            renderer.drawOrder = order;
        }
    };
    inCells(kRoadName, meshes.road, textured(scene, asphaltImage(look), 0.25f, 0.08f), Casts::Nothing, kSurface);
    inCells(kKerbsName, meshes.kerbs, SceneKit::material(glm::vec4(1.0f), 0.3f, 0.1f), Casts::Nothing, kSurface);
    // The base is a neutral light grey and not a colour from the look, so this image gives the
    // run-off grain but no hue.
    const Image verge = ImageBuilder::noise(kVergeImageSize, kVergeImageSize, glm::vec4(0.9f, 0.9f, 0.9f, 1.0f), 0.25f,
                                            look.textureSeed + 2u, 6);
    inCells(kRunoffName, meshes.runoff, textured(scene, verge, 0.05f, 0.02f), Casts::Nothing, kSurface);
    // Made without inCells as a single object, so its shadow casting has to be switched off by
    // hand, and its drawOrder keeps the renderer's default.
    GameObject& line =
        kit.meshObject(std::string(kStartLineName), meshes.startLine, SceneKit::material(glm::vec4(1.0f), 0.2f, 0.05f));
    line.getComponent<MeshRenderer>()->castShadows = false;
    const Image land = ImageBuilder::noise(kVergeImageSize, kVergeImageSize, look.land, 0.3f, look.textureSeed + 3u, 8);
    TrackLand::build(kit, track, kGroundName, textured(scene, land, 0.05f, 0.02f), kLand);
    inCells(kBarriersName, meshes.barriers, textured(scene, barrierImage(look), 0.15f, 0.05f), Casts::Shadows,
            kStanding);
}

// A painted box for each grid slot: a line across the front and two short ones down its sides.
void TrackScenery::buildGridBoxes(Scene& scene, const Track& track, const RaceSceneLook& look) {
    MeshData boxes;
    const float halfWidth = 0.5f * kGridBoxWidth;
    for (const TrackPlacements::Pose& slot : track.placements().grid()) {
        const glm::vec3 up = slot.rotation * math::kUp;
        const glm::vec3 forward = slot.rotation * math::kForward;
        const glm::vec3 right = slot.rotation * math::kRight;
        // The slot's position is the middle of the box, so the front edge lies 2.5 m ahead. The 2
        // cm lift follows the slot's own up, which keeps the paint clear of the road on slopes and
        // banking, where the two would otherwise flicker through each other.
        const glm::vec3 front = slot.position + up * kPaintLift + forward * (0.5f * kGridBoxLength);
        // `along` is measured backwards from the front edge, so larger values lie further behind.
        const auto point = [&](float across, float along) { return front + right * across - forward * along; };
        addQuad(boxes, point(-halfWidth, 0.0f), point(-halfWidth, kGridLine), point(halfWidth, kGridLine),
                point(halfWidth, 0.0f), up, look.lines);
        // The side lines start at -1.5 and 1.28 and are 0.22 wide, so both stay inside the 3 m
        // box. They run from 0.22 m to 2 m back, beginning where the front line ends so that the
        // quads do not overlap.
        for (const float side : {-halfWidth, halfWidth - kGridLine}) {
            addQuad(boxes, point(side, kGridLine), point(side, 0.4f * kGridBoxLength),
                    point(side + kGridLine, 0.4f * kGridBoxLength), point(side + kGridLine, kGridLine), up, look.lines);
        }
    }
    // The material is plain white because the paint's colour is already in the vertices.
    GameObject& painted = SceneKit(scene).meshObject(std::string(kGridBoxesName), boxes,
                                                     SceneKit::material(glm::vec4(1.0f), 0.2f, 0.05f));
    painted.getComponent<MeshRenderer>()->castShadows = false;
}

void TrackScenery::buildColliders(Scene& scene, const Track& track, const RaceSceneLook& /*look*/) {
    const RoadBuilder::Meshes& meshes = track.meshes();
    staticCollider(scene, kSurfaceColliderName, collisionOf(meshes.collision.positions, meshes.collision.indices),
                   PhysicMaterial{}.friction);
    // Uses the same geometry that is drawn, so cars touch the wall where they see it. The tag
    // marks this object apart from the surfaces cars drive on.
    GameObject& barriers = staticCollider(scene, std::string(kBarriersName) + " Collider",
                                          collisionOf(meshes.barriers.positions, meshes.barriers.indices),
                                          kBarrierFriction);
    barriers.setTag(std::string(SceneTags::kFence));
    staticCollider(scene, std::string(kGroundName) + " Collider",
                   collisionOf(meshes.ground.positions, meshes.ground.indices), PhysicMaterial{}.friction);
}

void TrackScenery::buildScenery(Scene& scene, const Track& track, const RaceSceneLook& look) {
    // One model per kind and footprint, merged into the square of the circuit it stands in.
    std::map<std::pair<TrackPlacements::PropKind, int>, MeshData> models;
    std::map<std::pair<int, int>, MeshData> cells;
    for (const TrackPlacements::Prop& prop : track.placements().scenery()) {
        // Rounding lets props of nearly equal size share a model: a radius of 2.5 gives 5 and is
        // drawn at 2.5 m, while 0.3 gives 0.6, rounds to 1 and is drawn at 0.5 m. A radius below
        // 0.25 would round to zero.
        const int footprint = static_cast<int>(std::lround(prop.radius * 2.0f));  // half-metre steps
        // Looked up before emplacing, so that forProp runs once per kind and footprint and not for
        // every prop.
        auto model = models.find({prop.kind, footprint});
        if (model == models.end()) {
            model = models
                        .emplace(std::make_pair(prop.kind, footprint),
                                 TrackSceneryModels::forProp(prop.kind, 0.5f * static_cast<float>(footprint), look))
                        .first;
        }
        // Floor, not a plain cast: a cast rounds towards zero, so -0.3 and 0.3 would both land in
        // cell 0 and the cells beside the axes would be twice as wide.
        const std::pair<int, int> cell{static_cast<int>(std::floor(prop.pose.position.x / kSceneryCell)),
                                       static_cast<int>(std::floor(prop.pose.position.z / kSceneryCell))};
        // The pose is baked into the vertices, so the merged object needs no position of its own.
        // The prop's position alone picks the cell, so its model may reach over the cell's edge.
        cells[cell].append(model->second, poseMatrix(prop.pose));
    }
    SceneKit kit(scene);
    const std::shared_ptr<Material> painted = SceneKit::material(glm::vec4(1.0f), 0.15f, 0.05f);
    for (const auto& [cell, mesh] : cells) kit.meshObject(std::string(kSceneryName), mesh, painted);
}

// Obstacles are not merged as scenery is, because each needs its own tag and a box that turns with
// it. Their models use the exact radius, without the half-metre rounding.
void TrackScenery::buildObstacles(Scene& scene, const Track& track, const RaceSceneLook& look) {
    SceneKit kit(scene);
    const std::shared_ptr<Material> painted = SceneKit::material(glm::vec4(1.0f), 0.3f, 0.1f);
    for (const TrackPlacements::Prop& prop : track.placements().obstacles()) {
        // Any kind other than a cone is named a tyre stack, which holds while placeObstacles adds
        // just those two; a third kind needs its own name here.
        const bool cone = prop.kind == TrackPlacements::PropKind::Cone;
        GameObject& obstacle = kit.meshObject(cone ? "Cone" : "Tyre Stack",
                                              TrackSceneryModels::forProp(prop.kind, prop.radius, look), painted,
                                              prop.pose.position);
        obstacle.transform().setRotation(prop.pose.rotation);
        obstacle.setTag(std::string(SceneTags::kObstacle));
        BoxCollider& box = obstacle.addComponent<BoxCollider>();
        box.size = TrackSceneryModels::footprint(prop.kind, prop.radius);
        // The object's position is its base on the ground, so the box is raised by half its
        // height; a box 1 m high is centred at 0.5 and spans 0 to 1.
        box.center = {0.0f, 0.5f * box.size.y, 0.0f};
    }
}

}  // namespace ss
