/*
 * Builds a race's scene from its circuit and the shared game data, and maps between race numbers,
 * scene names and circuits. Registration stores a closure for each race that has a circuit, and
 * the scene is put together when that closure runs. The helpers then run in a fixed order within
 * one build scope: world, race manager, spawn points, ads, HUD, arrow and camera, fade. They pass
 * their results on mainly through the race manager and its ManagerReference, which the earlier
 * helpers fill and the later ones read, so moving a call can leave a later helper with a null
 * pointer.
 */
#include "content/race/RaceScene.h"

#include "ads/Google_mobile_ads.h"
#include "ai/WaypointCircuit.h"
#include "content/cars/CarTemplates.h"
#include "content/kit/CarInputControls.h"
#include "content/kit/Dashboard.h"
#include "content/kit/SceneKit.h"
#include "content/kit/UiKit.h"
#include "content/race/OpponentDrivers.h"
#include "content/race/RaceHud.h"
#include "content/race/RaceHudWindows.h"
#include "content/race/RaceSceneWaypoints.h"
#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/Minimap.h"
#include "content/tracks/RaceSceneLook.h"
#include "content/tracks/StartLightsGantry.h"
#include "content/tracks/Track.h"
#include "content/tracks/TrackScenery.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "data/SceneTags.h"
#include "platform/core/Engine.h"
#include "platform/core/KeepScreenOn.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/YieldingCanvas.h"
#include "platform/video/ImageBuilder.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/RenderDevice.h"
#include "race/RG_FadeTextureOut.h"
#include "race/RG_LevelManager.h"
#include "race/RG_SceneManager.h"
#include "race/RaceSceneArrow.h"
#include "race/RaceSceneAutopilot.h"
#include "race/RaceSceneGridCamera.h"
#include "race/startLights.h"
#include "vehicle/CarController.h"
#include "vehicle/RG_CarCamera.h"

#include <fmt/format.h>

#include <stdexcept>

namespace ss {

namespace {

// Both distances are taken back from the end of the lap, where the line is: on a 3000 m lap the
// camera stands at 2928 m and looks at 2988 m, 60 m further along the road.
constexpr float kGridCameraBehind = 72.0f;  // metres back from the line along the road
constexpr float kGridCameraHeight = 14.0f;
constexpr float kGridCameraLooksAt = 12.0f;  // metres behind the line
constexpr float kFadeInSpeed = 0.8f;         // of the opacity a second: black to clear in 1.25 s
// Must stay longer than the fade: at 0.8 a second the black is gone after 1.25 s, which leaves
// 0.75 s to spare.
constexpr int kFadeInLife = 2;               // seconds

// A negative index turns into a huge unsigned value, so a plain `at(i) < size()` test refuses it
// along with one past the end.
std::size_t at(int index) { return static_cast<std::size_t>(index); }

void buildWorld(Scene& scene, const Track& track, const RaceSceneLook& look) {
    SceneKit kit(scene);
    kit.sun(look.sunDirection, look.sunIntensity, look.sunColour);
    kit.environment(look.ambient, look.fog, look.sky);
    TrackScenery::build(scene, track, look);
    // Has to be in the scene before the HUD is built, because buildHud looks the start lights'
    // display up by name.
    StartLightsGantry::build(scene, track.placements().startLights(), track.placements().gantrySpan());
}

// Collects the templates in vehicle order through `find`, which is the player or the opponent
// lookup of CarTemplates.
std::vector<Ref<GameObject>> carTemplates(Engine& engine, std::size_t count, GameObject* (*find)(Engine&, int)) {
    std::vector<Ref<GameObject>> found;
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* car = find(engine, static_cast<int>(i));
        if (!car) engine.log().error("race scene: no car template {} was built; the car is left out", i);
        // A missing car still takes its place as a null entry; skipping it would shift the later
        // cars, and an index into this list would no longer be the vehicle number.
        found.emplace_back(car);
    }
    return found;
}

// Makes one spawn point for each grid pose, in grid order, and fills two lists in step: the spawn
// point goes to the race manager, its visible marker to the level manager.
void buildSpawnPoints(Scene& scene, RG_SceneManager& manager, const Track& track, RG_LevelManager& level) {
    SceneKit kit(scene);
    // One mesh and one material are shared by the markers of all slots.
    const std::shared_ptr<Mesh> marker = kit.mesh(MeshBuilder::box({1.8f, 0.05f, 4.2f}));
    const std::shared_ptr<Material> paint = SceneKit::material({0.2f, 0.8f, 1.0f, 1.0f});
    int slot = 0;
    for (const TrackPlacements::Pose& pose : track.placements().grid()) {
        GameObject& spawn = scene.createObject(std::string(RaceScene::kSpawnPointPrefix) + std::to_string(++slot));
        spawn.setTag(std::string(SceneTags::kSpawnPoint));
        // The lift follows the pose's own up axis, not the world's, so on a banked or sloping grid
        // the point still sits 5 cm off the surface.
        spawn.transform().setPositionAndRotation(pose.position + (pose.rotation * math::kUp) * RaceScene::kSpawnLift,
                                                 pose.rotation);
        GameObject& shown =
            kit.meshObject(std::string(RaceScene::kSpawnMarkerName), marker, paint, Vec3(0.0f), &spawn.transform());
        manager.spawnPoints.emplace_back(spawn);
        level.spawnPointMesh.emplace_back(shown);
    }
}

// The manager is given pointers into `data`, not copies, so `data` has to outlive the scene, and
// changes made to it later are seen by the race.
RG_SceneManager& buildManager(Scene& scene, GameData& data, const Track& track, const RaceSceneLook& look) {
    Engine& engine = scene.engine();
    GameObject& holder = scene.createObject(std::string(RG_SceneManager::kObjectName));
    RG_SceneManager& manager = holder.addComponent<RG_SceneManager>();
    manager.raceData = &data.raceData;
    manager.playableVehicles = &data.playableVehicles;
    manager.opponentVehicles = &data.opponentVehicles;
    manager.audioData = &data.audioData;
    manager.inputData = &data.inputData;
    manager.playerCarTemplates = carTemplates(engine, data.playableVehicles.vehicles.size(), &CarTemplates::playerCar);
    manager.opponentCarTemplates =
        carTemplates(engine, data.opponentVehicles.vehicles.size(), &CarTemplates::opponentCar);
    // The difficulty is read from the store here, as the scene is built, so this seating reflects
    // the value stored at that moment.
    OpponentDrivers::seat(engine, data.opponentVehicles,
                          engine.store().getInt(prefs_keys::difficulty(), prefs_defaults::difficulty));
    manager.readyTime = RaceScene::readyTime();
    // Set before RaceSceneWaypoints::build, which is handed this manager and so finds the route
    // component already in place.
    manager.managerReference.waypointCircut = holder.addComponent<WaypointCircuit>();
    holder.addComponent<RaceSceneAutopilot>().manager = manager;
    holder.addComponent<KeepScreenOn>();  // nobody touches the screen between the bends
    RaceSceneWaypoints::build(scene, manager, track, look);
    return manager;
}

// The nitro tank of the car the player will drive, for the dashboard's gauge.
float storedCarsNitro(Engine& engine, const RG_SceneManager& manager) {
    // A stored number outside the list, or one whose template is null, falls back to the first
    // car; with no car or no CarController the gauge gets 0. With three templates, a stored 5
    // gives the nitro of car 0.
    const int stored = engine.store().getInt(prefs_keys::vehicleNumber(), prefs_defaults::vehicleNumber);
    const std::vector<Ref<GameObject>>& cars = manager.playerCarTemplates;
    const GameObject* car = stored >= 0 && at(stored) < cars.size() ? cars[at(stored)].get() : nullptr;
    if (!car && !cars.empty()) car = cars.front().get();
    const CarController* controller = car ? car->getComponent<CarController>() : nullptr;
    return controller ? controller->nitroDuration : 0.0f;
}

// Needs the world and the race manager first: the start lights are found in the scene, and the
// nitro gauge reads the manager's player car templates.
void buildHud(Scene& scene, RG_SceneManager& manager, const Track& track, int racers, RG_LevelManager& level,
              Google_mobile_ads& ads) {
    UiKit ui(scene);
    const bool touch = scene.engine().input().isTouchDevice();
    GameObject* display = scene.find(StartLightsGantry::kDisplayName);
    // Without a display in the scene the HUD is given null for the start lights.
    RaceHud::build(ui, manager, Minimap::draw(track.layout()), racers, touch,
                   display ? display->getComponent<startLights>() : nullptr);
    // Must run before the YieldingCanvas loop below, which copies the pause and result windows out
    // of ManagerReference; this call puts them there.
    const RaceHudWindows::LevelControls controls = RaceHudWindows::build(ui, manager, ads);
    level.pauseText = controls.pauseText;
    level.restartButton = controls.restartButton;
    const Dashboard::Widgets dashboard = Dashboard::build(ui, storedCarsNitro(scene.engine(), manager));
    // The pause and result windows own the screen: the HUD and the dashboard give way to them.
    for (GameObject* canvas : {scene.find(RaceHud::kCanvasName), dashboard.canvas}) {
        if (canvas == nullptr) continue;
        canvas->addComponent<YieldingCanvas>().windows = {manager.managerReference.pauseWindow,
                                                          manager.managerReference.raceCompleteWindow};
    }
    // The reference is assigned only if a camera button was made; otherwise it keeps the value it
    // had.
    if (const CarInputControls::Parts controlsOnScreen = CarInputControls::buildOnTouchDevice(ui);
        controlsOnScreen.cameraSwitchButton) {
        manager.managerReference.cameraSwitchButton = controlsOnScreen.cameraSwitchButton->gameObject();
    }
}

void buildArrowAndCamera(Scene& scene, RG_SceneManager& manager, const Track& track) {
    SceneKit kit(scene);
    std::shared_ptr<Material> glow = SceneKit::material(UiKit::Palette{}.accent);
    // Unlit, so the arrow keeps its accent colour whatever the sun and haze of the circuit.
    glow->unlit = true;
    // The manager turns the "Waypoint Arrow"; what is seen of it is the "Player Arrow" inside,
    // which the player's car camera hides in the helmet view, where it would float over the bonnet.
    GameObject& arrow = scene.createObject(std::string(RG_SceneManager::kWaypointArrowName));
    arrow.addComponent<RaceSceneArrow>().manager = manager;
    manager.managerReference.WaypointArrow = arrow;
    GameObject& shown = kit.meshObject(std::string(RG_CarCamera::kPlayerArrowName), RaceSceneArrow::arrowMesh(), glow,
                                       Vec3(0.0f), &arrow.transform());
    shown.getComponent<MeshRenderer>()->castShadows = false;

    const TrackLayout& layout = track.layout();
    // Only the eye is raised; the target stays on the road, so on a level straight the camera
    // looks down 14 m over 60 m, about 13 degrees.
    const Vec3 eye = layout.pointAt(layout.length() - kGridCameraBehind) + math::kUp * kGridCameraHeight;
    Camera& camera = kit.mainCamera(eye, layout.pointAt(layout.length() - kGridCameraLooksAt));
    camera.gameObject().setName(std::string(RaceScene::kGridCameraName));
    camera.gameObject().addComponent<RaceSceneGridCamera>().manager = manager;
}

// The race opens out of black.
void buildFadeIn(Scene& scene) {
    RG_FadeTextureOut& fade = scene.createObject(std::string(RaceScene::kFadeInName)).addComponent<RG_FadeTextureOut>();
    TextureSampling sampling;
    // The image is one flat colour, so smaller mip levels would add nothing.
    sampling.mipmaps = false;
    fade.fadeOutTexture =
        scene.engine().video().createTexture(ImageBuilder::solid(4, 4, {0.0f, 0.0f, 0.0f, 1.0f}), sampling);
    fade.fadeSpeed = kFadeInSpeed;
    fade.lifeTimer = kFadeInLife;
    fade.width = 1.0f;
    fade.height = 1.0f;
}

}  // namespace

// A race without an entry in `raceNames` is named by its number alone, so race 7 of a list of five
// names gives "7".
std::string RaceScene::sceneName(const RaceData& races, int race) {
    return std::to_string(race) + (at(race) < races.raceNames.size() ? races.raceNames[at(race)] : std::string());
}

// Rebuilds each race's name and compares it whole, with no parsing of the leading digits. Races
// without a circuit are passed over by the same test as in registerAll, so a match is a race that
// gets a scene.
int RaceScene::raceOfScene(const RaceData& races, std::string_view scene) {
    for (int race = 0; race < races.numberOfRaces; ++race) {
        if (circuitOf(races, race) && sceneName(races, race) == scene) return race;
    }
    return -1;
}

// An empty option leaves the present value alone. Laps go to the store under a key of their own
// for each race, while racers change `races` in memory only, and are dropped if the race has no
// entry there.
void RaceScene::storeSetUp(PrefsStore& store, RaceData& races, int race, std::optional<int> laps,
                           std::optional<int> racers) {
    store.setInt(prefs_keys::raceNumber(), race);
    if (laps) store.setInt(prefs_keys::raceLaps(race), *laps);
    // The racer count is not stored: the race reads it from the race data, as the garage leaves it.
    if (racers && at(race) < races.numberOfRacers.size()) races.numberOfRacers[at(race)] = *racers;
}

// The manager's start delay comes on top of its countdown, so it is taken off here: with green at
// 6 s and a delay of 1 s, the countdown would be 5 s.
float RaceScene::readyTime() { return StartLightsGantry::greenLightAt() - RG_SceneManager::kStartDelaySeconds; }

bool RaceScene::hasCircuit(std::string_view circuitId) { return CircuitCatalogue::find(circuitId) != nullptr; }

// Null has two causes: the race number is outside the circuit list, or its id is not in the
// catalogue.
const Circuit* RaceScene::circuitOf(const RaceData& races, int race) {
    return race >= 0 && at(race) < races.circuit.size() ? CircuitCatalogue::find(races.circuit[at(race)]) : nullptr;
}

void RaceScene::registerAll(SceneRegistry& registry, const std::shared_ptr<GameData>& data) {
    for (int race = 0; race < data->raceData.numberOfRaces; ++race) {
        if (!circuitOf(data->raceData, race)) continue;
        // The closure holds its own shared_ptr, which keeps the data alive for the pointers the
        // race manager takes. The race number is copied, and the race data is read when the scene
        // is built, so a racer count set after registration still counts.
        registry.add(sceneName(data->raceData, race), [data, race](Scene& scene) { build(scene, *data, race); });
    }
}

void RaceScene::build(Scene& scene, GameData& data, int race) {
    const Circuit* circuit = circuitOf(data.raceData, race);
    // Thrown before the build scope opens, so a refused race leaves no half-built objects in the
    // scene.
    if (!circuit) throw std::out_of_range(fmt::format("Race {} has no circuit of the game", race));
    const Track& track = Track::of(scene.engine(), *circuit);
    const RaceSceneLook& look = circuit->look;
    RaceSceneWaypoints::provideTemplate(scene.engine(), look);
    // A race with no entry in the racer list is given a HUD for one racer.
    const int racers = at(race) < data.raceData.numberOfRacers.size() ? data.raceData.numberOfRacers[at(race)] : 1;

    Scene::BuildScope build(scene);  // every field is set before the components wake
    buildWorld(scene, track, look);
    RG_SceneManager& manager = buildManager(scene, data, track, look);
    // Created ahead of its contents: buildSpawnPoints adds the markers to it, and buildHud the
    // pause text and restart button.
    RG_LevelManager& level = scene.createObject(std::string(kLevelManagerName)).addComponent<RG_LevelManager>();
    buildSpawnPoints(scene, manager, track, level);
    Google_mobile_ads& ads = scene.createObject(std::string(RaceScene::kAdsName)).addComponent<Google_mobile_ads>();
    // Configured before buildHud passes the ads on to the result window.
    ads.configure(data);
    buildHud(scene, manager, track, racers, level, ads);
    buildArrowAndCamera(scene, manager, track);
    buildFadeIn(scene);
}

}  // namespace ss
