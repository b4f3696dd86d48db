#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ss {

class GameData;
class PrefsStore;
class RaceData;
class Scene;
class SceneRegistry;
struct Circuit;

// The race scenes, one per race of the content file, named by the race number followed by the
// race's name ("0Harbour"). Each is run on the circuit its race names by id (RaceData.circuit,
// CircuitCatalogue). A race scene holds:
// - the circuit (TrackScenery), under its own light, sky and haze (RaceSceneLook), and the start
//   lights over the grid (StartLightsGantry);
// - "Race Scene Manager" with the race manager, the AI route (WaypointCircuit), the autopilot
//   (RaceSceneAutopilot) and, as its only children, the waypoints (RaceSceneWaypoints);
// - "Spawn Point 1" … "Spawn Point 12" (tag "Spawn_points") on the grid, each with its
//   "Spawn Marker", which the level manager hides;
// - the HUD (RaceHud), the windows (RaceHudWindows), the dashboard and, on a touch device, the
//   on-screen "Car Input" controls;
// - "Level Manager" with RG_LevelManager, the "Waypoint Arrow", and "Grid Camera", the main camera
//   with the scene's audio listener until the player's car brings its own;
// - "Fade In", which opens the race out of black;
// - "Ads" (Google_mobile_ads): the banner from the start, the interstitial with the result window.
// The race manager's countdown ends as the start lights turn green.
//
// The car templates (CarTemplates::build) must exist before a race scene loads.
class RaceScene {
public:
    static constexpr std::string_view kSpawnPointPrefix = "Spawn Point ";  // + slot number from 1
    static constexpr std::string_view kSpawnMarkerName = "Spawn Marker";
    static constexpr std::string_view kLevelManagerName = "Level Manager";
    static constexpr std::string_view kGridCameraName = "Grid Camera";
    static constexpr std::string_view kFadeInName = "Fade In";
    static constexpr std::string_view kAdsName = "Ads";
    static constexpr float kSpawnLift = 0.05f;  // cars are set down just above the road

    // "0Harbour": the race number in decimal followed directly by its name.
    static std::string sceneName(const RaceData& races, int race);
    // Whether races can be run on the circuit of that id.
    static bool hasCircuit(std::string_view circuitId);
    // The circuit race `race` is run on; null when it names none the game has (the content check
    // refuses such a race).
    static const Circuit* circuitOf(const RaceData& races, int race);
    // The race whose scene is named `scene`, or -1 for a scene of no race.
    static int raceOfScene(const RaceData& races, std::string_view scene);
    // What a race scene reads at its start, left as the garage leaves it when it starts `race`:
    // the race number, and the laps and the racers where given (else the garage's stand).
    static void storeSetUp(PrefsStore& store, RaceData& races, int race, std::optional<int> laps,
                           std::optional<int> racers);
    // One scene for each race that has a circuit; the scenes keep `data`.
    static void registerAll(SceneRegistry& registry, const std::shared_ptr<GameData>& data);
    // Throws std::out_of_range when the race has no circuit.
    static void build(Scene& scene, GameData& data, int race);

    // The countdown that ends as the start lights turn green.
    static float readyTime();
};

}  // namespace ss
