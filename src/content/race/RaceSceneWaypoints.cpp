/*
 * Turns a track's gates into race waypoints, each an arch to see, a trigger box to drive through
 * and a component carrying the number. build walks the gates in their stored order, reuses or
 * makes an arch mesh, fits the trigger to the neighbouring gates and the barriers, and appends the
 * object to the manager and the AI route. provideTemplate sends one more object through the same
 * makeWaypoint, with fixed sizes because it belongs to no gate.
 */
#include "content/race/RaceSceneWaypoints.h"

#include "ai/RG_AIHelper.h"
#include "ai/WaypointCircuit.h"
#include "content/kit/SceneKit.h"
#include "content/tracks/Track.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/RenderDevice.h"
#include "race/RG_SceneManager.h"
#include "race/RG_Waypoint.h"
#include "race/WaypointSetupTool.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace ss {

namespace {

constexpr float kPostSize = 0.3f;
constexpr float kBannerHeight = 0.7f;
constexpr float kBannerDepth = 0.12f;
constexpr float kPostsOutsideRoad = 0.6f;  // metres beyond each road edge
constexpr float kWidthStep = 0.25f;        // arches are shared between gates this close in width

// Additive blending adds the arch's colour to the view behind it instead of covering it. build
// calls this once and shares the material among its arches.
std::shared_ptr<Material> glow(const RaceSceneLook& look) {
    std::shared_ptr<Material> material = SceneKit::material(look.checkpoint);
    material->blend = BlendMode::Additive;
    material->unlit = true;
    material->doubleSided = true;
    return material;
}

}  // namespace

std::string RaceSceneWaypoints::nameOf(int number) {
    return std::string(RG_SceneManager::kWaypointNamePrefix) + std::to_string(number);
}

MeshData RaceSceneWaypoints::markerArch(float width) {
    const float height = TrackPlacements::kGateHeight;
    // A gate's width includes a margin on each side, which comes off first; the 2 m floor keeps a
    // very narrow gate from giving a crossed arch. A 12 m road puts the posts 6.6 m either side
    // and makes the banner 13.5 m long, flush with their outer faces.
    const float road = std::max(width - 2.0f * TrackPlacements::kGateMargin, 2.0f);
    const float half = 0.5f * road + kPostsOutsideRoad;
    MeshData arch;
    for (const float side : {-half, half}) {
        arch.append(MeshBuilder::box({kPostSize, height, kPostSize}),
                    glm::translate(glm::mat4(1.0f), {side, 0.5f * height, 0.0f}));
    }
    arch.append(MeshBuilder::box({2.0f * half + kPostSize, kBannerHeight, kBannerDepth}),
                glm::translate(glm::mat4(1.0f), {0.0f, height - 0.5f * kBannerHeight, 0.0f}));
    return arch;
}

// The parts every waypoint has: its tag, the trigger standing on its base across the road, and
// the race code's component. The marker's renderer comes with the caller's mesh.
void RaceSceneWaypoints::makeWaypoint(GameObject& waypoint, int number, const Trigger& trigger) {
    waypoint.setTag(std::string(RG_AIHelper::kWaypointTag));  // the opponents' rays pass through it
    BoxCollider& box = waypoint.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = trigger.size;
    box.center = trigger.centre;
    waypoint.addComponent<RG_Waypoint>().waypointNumber = number;
    // Used unchecked, so the object must already have its MeshRenderer when it comes here.
    MeshRenderer* marker = waypoint.getComponent<MeshRenderer>();
    marker->castShadows = false;
    marker->receiveShadows = false;
}

RaceSceneWaypoints::Trigger RaceSceneWaypoints::triggerFor(const std::vector<TrackPlacements::Gate>& gates,
                                                           std::size_t index, const RoadCorridor& corridor) {
    const TrackLayout& layout = corridor.layout();
    const TrackPlacements::Gate& gate = gates[index];
    const std::size_t count = gates.size();
    // Adding count before taking 1 away keeps the unsigned index from wrapping at gate 0, whose
    // neighbour is the last gate.
    const float before = std::abs(layout.separation(gates[(index + count - 1) % count].distance, gate.distance));
    const float after = std::abs(layout.separation(gate.distance, gates[(index + 1) % count].distance));
    // The nearer neighbour decides: gates 13 m apart give 9 m, and from 14 m on the full 10 m
    // applies. kGateDepth is the floor, even if the gap then shrinks, and must not exceed
    // kTriggerDepth or the clamp is undefined.
    const float depth = std::clamp(std::min(before, after) - kTriggerGap, TrackPlacements::kGateDepth, kTriggerDepth);
    // Rounding can reach sampleCount just before the lap ends: with 400 samples, 0.999 of a lap
    // gives 399.6, so 400, which the remainder turns into sample 0.
    const auto sample = static_cast<std::size_t>(std::lround(layout.wrap(gate.distance) / layout.length() *
                                                             static_cast<float>(layout.sampleCount()))) %
                        layout.sampleCount();
    const float left = corridor.barrierLateral(sample, RoadCorridor::Side::Left);
    const float right = corridor.barrierLateral(sample, RoadCorridor::Side::Right);
    Trigger trigger;
    trigger.size = {std::max(right - left, gate.size.x), kTriggerHeight, depth};
    // The box is centred between the barriers, not on the road: laterals of -9 and 13 put its
    // centre at 2. In height it runs from 1 m below its base to 6 m above.
    trigger.centre = {0.5f * (left + right), 0.5f * kTriggerHeight - kTriggerBelowRoad, 0.0f};
    return trigger;
}

// The road's half width less a car's half width and a margin to the edge.
float RaceSceneWaypoints::roomForTheLine(const TrackLayout& layout, const TrackPlacements::Gate& gate) {
    // A 12 m road leaves 3.8 m either side; at 4.4 m or less the result is 0.
    return std::max(0.0f, 0.5f * layout.sampleAt(gate.distance).width - kLineClearance);
}

void RaceSceneWaypoints::build(Scene& scene, RG_SceneManager& manager, const Track& track, const RaceSceneLook& look) {
    const std::vector<TrackPlacements::Gate>& gates = track.placements().gates();
    SceneKit kit(scene);
    const std::shared_ptr<Material> material = glow(look);
    std::map<long, std::shared_ptr<Mesh>> arches;  // by width in steps
    Transform& holder = manager.transform();
    WaypointCircuit* route = manager.managerReference.waypointCircut.get();
    for (std::size_t index = 0; index < gates.size(); ++index) {
        const TrackPlacements::Gate& gate = gates[index];
        const long step = std::lround(gate.size.x / kWidthStep);
        // A reference to the map's own slot, so a mesh made on the next line is kept for later
        // gates. Its width is the rounded one: a 14.1 m gate falls in step 56 and gets a 14.0 m
        // arch.
        std::shared_ptr<Mesh>& arch = arches[step];
        if (!arch) arch = kit.mesh(markerArch(static_cast<float>(step) * kWidthStep));
        GameObject& waypoint = kit.meshObject(nameOf(gate.number), arch, material, gate.pose.position, &holder);
        waypoint.transform().setRotation(gate.pose.rotation);
        makeWaypoint(waypoint, gate.number, triggerFor(gates, index, track.corridor()));
        // Only the first waypoint, the player's first target, is lit at the start.
        waypoint.getComponent<MeshRenderer>()->setEnabled(gate.number == 1);
        manager.Waypoints.emplace_back(waypoint);
        // Without a route the manager still gets its waypoints. With one, both route lists grow
        // together, so that entry i of each belongs to the same gate.
        if (route) {
            route->waypointList.items.emplace_back(waypoint);
            route->roadHalfWidths.push_back(roomForTheLine(track.layout(), gate));
        }
    }
    manager.TotalWaypoints = static_cast<int>(manager.Waypoints.size());
}

void RaceSceneWaypoints::provideTemplate(Engine& engine, const RaceSceneLook& look) {
    // A template already filed is kept, even if this call brings another look.
    if (engine.resources().find<const GameObject>(RG_SceneManager::kWaypointTemplateName)) return;
    Scene& library = engine.templates();
    Scene::BuildScope build(library);
    Trigger trigger;
    trigger.size = {kDefaultGateWidth, kTriggerHeight, TrackPlacements::kGateDepth};
    trigger.centre = {0.0f, 0.5f * kTriggerHeight - kTriggerBelowRoad, 0.0f};
    GameObject& waypoint = SceneKit(library).meshObject(std::string(RG_SceneManager::kWaypointTemplateName),
                                                        markerArch(kDefaultGateWidth), glow(look));
    makeWaypoint(waypoint, 0, trigger);
    WaypointSetupTool::provideTemplate(engine, waypoint);
}

}  // namespace ss
