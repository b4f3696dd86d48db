#include "content/world/WorldLandmarks.h"

#include "content/kit/SceneKit.h"
#include "content/tracks/Track.h"
#include "content/tracks/TrackLayout.h"
#include "content/world/WorldProps.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/video/ImageBuilder.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/RenderDevice.h"
#include "world/HangLevel.h"
#include "world/NewBehaviourScript.h"
#include "world/TextureScroll.h"
#include "world/TextureScroll2.h"
#include "world/destroyGameObjact.h"
#include "world/ferisWheel.h"
#include "world/movingThings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ss {

namespace {

constexpr float kTurbineShare = 0.3f;
constexpr float kTurbineLateral = 90.0f;  // metres right of the coast road: the land side, up the hill
constexpr float kTowerHeight = 40.0f;
constexpr float kBigWheelShare = 0.34f;
constexpr float kBigWheelLateral = 140.0f;
constexpr float kHubClearance = 4.0f;  // metres between the wheel's lowest point and its plinth
constexpr float kAxleHalf = 2.5f;      // metres from the wheel to each A-frame
constexpr float kLegSpread = 12.0f;    // metres from the axle's foot to each leg's foot, along the road
constexpr float kFoundation = 1.0f;    // metres a plinth or a tower reaches down into the land
constexpr float kGantryShare = 0.03f;  // the welcome gantry over the town's main street
constexpr float kGantryHeight = 6.0f;
constexpr float kBannerSeconds = 12.0f;
constexpr float kVergeOffset = 16.0f;  // beyond the barrier

const glm::vec4 kWhite{0.92f, 0.92f, 0.9f, 1.0f};
const glm::vec4 kSteel{0.55f, 0.57f, 0.6f, 1.0f};
const glm::vec4 kConcrete{0.6f, 0.58f, 0.55f, 1.0f};
const glm::vec4 kGondola{0.8f, 0.15f, 0.12f, 1.0f};
const glm::vec4 kWater{0.12f, 0.35f, 0.55f, 1.0f};
const glm::vec4 kSignColour{0.8f, 0.3f, 0.05f, 1.0f};
const glm::vec4 kLampOff{0.3f, 0.05f, 0.05f, 1.0f};

std::shared_ptr<Material> scrolling(Scene& scene, const glm::vec4& colour, std::uint32_t seed) {
    std::shared_ptr<Material> material = SceneKit::material(glm::vec4(1.0f), 0.6f, 0.3f);
    material->texture = scene.engine().video().createTexture(ImageBuilder::noise(64, 64, colour, 0.2f, seed, 3));
    return material;
}

// Where the land is at a point beside the road.
Vec3 onLand(const Track& track, float share, float lateral) {
    const Vec3 at = WorldProps::roadPoint(track.layout(), track.layout().length() * share, lateral);
    return {at.x, track.ground().heightAt(at.x, at.z), at.z};
}

// Facing the nearest point of the road from `at`, level.
Quat facingRoad(const Track& track, const Vec3& at) {
    const Vec3 road = WorldProps::roadPoint(track.layout(), track.layout().project(at).distance);
    return math::lookRotation(glm::normalize(Vec3(road.x - at.x, 0.0f, road.z - at.z)), math::kUp);
}

glm::mat4 turnedAboutAxle(float radians, const Vec3& position) {
    glm::mat4 placed = glm::mat4_cast(glm::angleAxis(radians, math::kRight));
    placed[3] = glm::vec4(position, 1.0f);
    return placed;
}

}  // namespace

void WorldLandmarks::build(Scene& scene, const Track& track) {
    buildSea(scene, track);
    GameObject& rotor = buildTurbine(scene, track);
    buildBigWheel(scene, track);
    GameObject& lamp = buildTownProps(scene, track);
    // The turbine's rotor and the town's traffic light, one driver for both.
    movingThings& movers = scene.createObject("Moving Things").addComponent<movingThings>();
    movers.turbin = rotor;
    movers.trfficLight = lamp;
}

GameObject& WorldLandmarks::prop(Scene& scene, std::string name, const MeshData& mesh, const glm::vec4& colour,
                                 const Vec3& position, Transform* parent) {
    return SceneKit(scene).meshObject(std::move(name), mesh, SceneKit::material(colour), position, parent);
}

GameObject& WorldLandmarks::solidBox(Scene& scene, std::string name, const Vec3& size, const glm::vec4& colour,
                                     const Vec3& position, Transform* parent) {
    GameObject& box = prop(scene, std::move(name), MeshBuilder::box(size), colour, position, parent);
    box.addComponent<BoxCollider>().size = size;
    return box;
}

GameObject& WorldLandmarks::post(Scene& scene, std::string name, float radius, float height, const glm::vec4& colour,
                                 const Vec3& foot, Transform* parent) {
    GameObject& made = prop(scene, std::move(name), MeshBuilder::cylinder(radius, height, 12), colour,
                            foot + Vec3(0.0f, 0.5f * height, 0.0f), parent);
    made.addComponent<BoxCollider>().size = {2.0f * radius, height, 2.0f * radius};
    return made;
}

// Over every part of the land that lies under the sea's level, and on to the horizon past each
// edge of the land that the sea reaches; the rest of the land stands above it and hides it.
void WorldLandmarks::buildSea(Scene& scene, const Track& track) {
    const CircuitDesign& design = track.design();
    if (!design.hasSea()) return;
    const TrackGround& ground = track.ground();
    constexpr float kCell = TrackGround::kCellSize;
    glm::vec2 low{INFINITY}, high{-INFINITY};
    for (int row = 0; row < ground.rows(); ++row) {
        for (int column = 0; column < ground.columns(); ++column) {
            if (ground.height(column, row) >= design.sea.level) continue;
            const glm::vec2 at = ground.origin() + glm::vec2(column, row) * kCell;
            low = glm::min(low, at - kCell);
            high = glm::max(high, at + kCell);
        }
    }
    if (low.x > high.x) return;
    const glm::vec2 landLow = ground.origin() + kCell;
    const glm::vec2 landHigh = ground.origin() + glm::vec2(ground.columns() - 2, ground.rows() - 2) * kCell;
    for (int axis = 0; axis < 2; ++axis) {
        if (low[axis] <= landLow[axis]) low[axis] -= kSeaReach;
        if (high[axis] >= landHigh[axis]) high[axis] += kSeaReach;
    }
    const glm::vec2 centre = 0.5f * (low + high);
    GameObject& sea = SceneKit(scene).meshObject(std::string(kSeaName), MeshBuilder::plane(high - low),
                                                 scrolling(scene, kWater, 7u), {centre.x, design.sea.level, centre.y});
    sea.addComponent<TextureScroll>().scrollSpeed = 0.02f;
}

// On the hill on the land side of the coast road, its foot in the land and its rotor facing the road.
GameObject& WorldLandmarks::buildTurbine(Scene& scene, const Track& track) {
    const Vec3 foot = onLand(track, kTurbineShare, kTurbineLateral);
    GameObject& turbine = scene.createObject(std::string(kWindTurbineName));
    turbine.transform().setPositionAndRotation(foot, facingRoad(track, foot));
    post(scene, "Tower", 1.0f, kTowerHeight + kFoundation, kWhite, {0.0f, -kFoundation, 0.0f}, &turbine.transform());
    return prop(scene, "Rotor", MeshBuilder::box({2.0f, 30.0f, 0.6f}), kWhite, {0.0f, kTowerHeight, 1.5f},
                &turbine.transform());
}

// A big wheel across the coast road from the sea: upright in the plane along the road (so the
// road sees it face on), its axle across the road between two A-frames on a plinth whose top is
// level with the highest land under it and whose foot is in the lowest.
void WorldLandmarks::buildBigWheel(Scene& scene, const Track& track) {
    const TrackLayout& layout = track.layout();
    const float at = layout.length() * kBigWheelShare;
    const Quat facing = WorldProps::roadHeading(layout, at);
    const Vec3 centre = WorldProps::roadPoint(layout, at, kBigWheelLateral);
    const Vec2 plinth{2.0f * kAxleHalf + 4.0f, 2.0f * kLegSpread + 4.0f};
    float highest = -INFINITY, lowest = INFINITY;
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
        const Vec3 point = centre + facing * Vec3(0.5f * plinth.x * corner.x, 0.0f, 0.5f * plinth.y * corner.y);
        const float land = track.ground().heightAt(point.x, point.z);
        highest = std::max(highest, land);
        lowest = std::min(lowest, land);
    }
    GameObject& ride = scene.createObject(std::string(kBigWheelName));
    ride.transform().setPositionAndRotation({centre.x, highest, centre.z}, facing);
    const float depth = highest - lowest + kFoundation;
    solidBox(scene, "Plinth", {plinth.x, depth, plinth.y}, kConcrete, {0.0f, -0.5f * depth, 0.0f}, &ride.transform());

    const float hub = kBigWheelRadius + kHubClearance;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float lean : {-1.0f, 1.0f}) {
            const Vec3 foot{side * kAxleHalf, 0.0f, lean * kLegSpread};
            const Vec3 top{side * kAxleHalf, hub, 0.0f};
            const Vec3 along = top - foot;
            GameObject& leg = solidBox(scene, "A-Frame Leg", {0.6f, glm::length(along), 0.6f}, kWhite,
                                       0.5f * (foot + top), &ride.transform());
            leg.transform().setLocalRotation(glm::angleAxis(std::atan2(along.z, along.y), math::kRight));
        }
    }
    prop(scene, "Axle", MeshBuilder::cylinder(0.5f, 2.0f * kAxleHalf + 1.0f, 12), kSteel, {0.0f, hub, 0.0f},
         &ride.transform())
        .transform()
        .setLocalRotation(glm::angleAxis(glm::radians(90.0f), math::kForward));

    GameObject& wheel = scene.createObject("Wheel", &ride.transform());
    wheel.transform().setLocalPosition({0.0f, hub, 0.0f});
    prop(scene, "Rim", bigWheelMesh(), kSteel, Vec3(0.0f), &wheel.transform());
    // Each gondola hangs from its point on the rim, below it, and stays level as the wheel turns.
    MeshData gondola;
    gondola.append(MeshBuilder::box({2.0f, 1.6f, 1.6f}), turnedAboutAxle(0.0f, Vec3(0.0f, -1.0f, 0.0f)));
    constexpr int kGondolas = 12;
    for (int i = 0; i < kGondolas; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kGondolas;
        prop(scene, "Gondola", gondola, kGondola, kBigWheelRadius * Vec3(0.0f, std::cos(angle), std::sin(angle)),
             &wheel.transform())
            .addComponent<HangLevel>();
    }
    ride.addComponent<ferisWheel>().wheel = wheel;
}

MeshData WorldLandmarks::bigWheelMesh() {
    constexpr int kRimPieces = 24;
    constexpr int kSpokes = 12;
    MeshData wheel;
    const float piece = glm::two_pi<float>() * kBigWheelRadius / kRimPieces + 0.2f;
    for (int i = 0; i < kRimPieces; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kRimPieces;
        wheel.append(MeshBuilder::box({0.5f, 0.5f, piece}),
                     turnedAboutAxle(angle, kBigWheelRadius * Vec3(0.0f, std::cos(angle), std::sin(angle))));
    }
    for (int i = 0; i < kSpokes; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kSpokes;
        wheel.append(MeshBuilder::box({0.25f, kBigWheelRadius, 0.25f}),
                     turnedAboutAxle(angle, 0.5f * kBigWheelRadius * Vec3(0.0f, std::cos(angle), std::sin(angle))));
    }
    wheel.append(MeshBuilder::cylinder(1.2f, 1.5f, 16),
                 glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), math::kForward)));
    return wheel;
}

// The traffic light on the main street's run-off, the welcome gantry over the street (seen
// from the start below anything on the screen's top edge; it goes after a while) and the
// scrolling sign on its posts beyond the barrier. Returns the light's lamp, which blinks.
GameObject& WorldLandmarks::buildTownProps(Scene& scene, const Track& track) {
    const TrackLayout& layout = track.layout();
    const float lap = layout.length();
    const float townLight = lap * 0.06f;
    const Vec3 lightFoot = WorldProps::roadPoint(layout, townLight, 0.5f * layout.sampleAt(townLight).width + 1.5f);
    GameObject& pole = post(scene, std::string(kTrafficLightPoleName), 0.15f, 4.0f, kSteel, lightFoot);
    GameObject& lamp =
        prop(scene, "Traffic Light", MeshBuilder::sphere(0.3f, 6, 8), kLampOff, {0.0f, 2.2f, 0.0f}, &pole.transform());
    GameObject& impact = scene.createObject("Traffic Light Impact");
    impact.setTag(std::string(NewBehaviourScript::kLightImpactTag));
    impact.transform().setPositionAndRotation(lightFoot, WorldProps::roadHeading(layout, townLight));
    BoxCollider& volume = impact.addComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1.0f, 3.0f, 1.0f};
    volume.center = {0.0f, 1.5f, 0.0f};

    const float gantryAt = lap * kGantryShare;
    const float halfSpan = 0.5f * layout.sampleAt(gantryAt).width + 1.5f;
    GameObject& gantry = scene.createObject(std::string(kWelcomeBannerName));
    gantry.transform().setPositionAndRotation(WorldProps::roadPoint(layout, gantryAt),
                                              WorldProps::roadHeading(layout, gantryAt));
    prop(scene, "Banner", MeshBuilder::box({2.0f * halfSpan, 1.2f, 0.2f}), kWhite, {0.0f, kGantryHeight, 0.0f},
         &gantry.transform());
    for (const float side : {-1.0f, 1.0f}) {
        post(scene, "Gantry Post", 0.2f, kGantryHeight + 0.6f, kSteel, {side * halfSpan, 0.0f, 0.0f},
             &gantry.transform());
    }
    gantry.addComponent<destroyGameObjact>().distroyTime = kBannerSeconds;

    const float signAt = lap * 0.08f;
    const Vec3 signFoot = onLand(track, 0.08f, -kVergeOffset);
    GameObject& sign = scene.createObject(std::string(kScrollingSignName));
    sign.transform().setPositionAndRotation(signFoot, WorldProps::roadHeading(layout, signAt));
    for (const float side : {-1.0f, 1.0f}) {
        post(scene, "Sign Post", 0.1f, 3.0f, kSteel, {side * 2.5f, 0.0f, 0.0f}, &sign.transform());
    }
    GameObject& board = SceneKit(scene).meshObject("Board", MeshBuilder::box({6.0f, 1.5f, 0.2f}),
                                                   scrolling(scene, kSignColour, 9u), {0.0f, 3.75f, 0.0f},
                                                   &sign.transform());
    board.addComponent<TextureScroll2>().scrollSpeed = 0.3f;
    return lamp;
}

}  // namespace ss
