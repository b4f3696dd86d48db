#pragma once

#include "content/tracks/RaceSceneLook.h"
#include "content/tracks/TrackPlacements.h"
#include "platform/video/MeshData.h"

#include <string>
#include <vector>

namespace ss {

class Engine;
class GameObject;
class RG_SceneManager;
class RoadCorridor;
class Scene;
class Track;
class TrackLayout;

// The race's waypoints: "Waypoint 1" … "Waypoint N" as the only children of the race manager's
// object, in driving order, one on each gate of the circuit (the last on the start/finish line).
// Each is a trigger volume tagged "Waypoint" with its RG_Waypoint and a marker: a glowing arch
// over the road, lit on the player's next waypoint only (the race code switches the markers as
// the player drives through them; at the start only the first is lit). They fill the manager's
// Waypoints and the AI route.
//
// A waypoint counts only when it is the racer's next one, so a car that misses one is lost to the
// race until it comes round again. The triggers therefore reach from barrier to barrier (a car
// running wide over the run-off still passes), from under the road to well above it (crests,
// banking, a car in the air), and are deep along the road (kTriggerDepth, less where gates are
// close): an AI car put back on the route a few metres ahead lands inside the one it was heading
// for rather than beyond it. With each waypoint the route learns the room either side of it for
// the AI's racing line (roomForTheLine).
//
// The "Waypoint" resource, which the waypoint set-up copies for missing waypoints, is a waypoint
// of the same kind in the engine's template library, made once per engine.
class RaceSceneWaypoints {
public:
    static constexpr float kDefaultGateWidth = 18.0f;  // the template's
    static constexpr float kTriggerDepth = 10.0f;      // metres along the road, at most
    static constexpr float kTriggerGap = 4.0f;         // metres kept free between neighbouring triggers
    static constexpr float kTriggerBelowRoad = 1.0f;
    static constexpr float kTriggerHeight = 7.0f;
    static constexpr float kLineClearance = 2.2f;  // metres the AI's line keeps its centre off the road's edge

    // A waypoint's trigger box in its own space (x across, y up, z along the road).
    struct Trigger {
        glm::vec3 size{0.0f};
        glm::vec3 centre{0.0f};
    };
    // The trigger of gate `index` of `gates` on `corridor`.
    static Trigger triggerFor(const std::vector<TrackPlacements::Gate>& gates, std::size_t index,
                              const RoadCorridor& corridor);

    static void build(Scene& scene, RG_SceneManager& manager, const Track& track, const RaceSceneLook& look);
    static float roomForTheLine(const TrackLayout& layout, const TrackPlacements::Gate& gate);
    // Files the "Waypoint" template in the engine's resources unless there is one already.
    static void provideTemplate(Engine& engine, const RaceSceneLook& look);

    // The marker arch of a gate `width` across (posts just outside the road) and kGateHeight high.
    static MeshData markerArch(float width);
    static std::string nameOf(int number);

private:
    static void makeWaypoint(GameObject& waypoint, int number, const Trigger& trigger);
};

}  // namespace ss
