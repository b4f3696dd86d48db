#include "app/GarageRaceCycle.h"

#include "content/garage/GarageScene.h"
#include "content/race/RaceScene.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "garage/RG_GarageManager.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "race/RG_SceneManager.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

namespace ss {
namespace {

constexpr float kSceneChangeSeconds = 5.0f;  // game time a scene change may take at most

template <typename T>
T* componentOn(Engine& engine, std::string_view objectName) {
    GameObject* holder = engine.scene().find(objectName);
    return holder ? holder->getComponent<T>() : nullptr;
}

// Runs frames until `scene` is in place with no other change pending; false when it does not
// come within `withinSeconds` of game time.
bool arriveIn(Engine& engine, std::string_view scene, float frameSeconds, float withinSeconds) {
    for (float waited = 0.0f; engine.activeSceneName() != scene || engine.sceneChangePending();
         waited += frameSeconds) {
        if (waited >= withinSeconds) return false;
        engine.frame(frameSeconds);
    }
    return true;
}

// The running garage: loaded first when another scene is active, and given the frame in which
// its components start when it has just been put in place.
RG_GarageManager* enterGarage(Engine& engine, float frameSeconds) {
    if (!engine.sceneChangePending() && engine.activeSceneName() != GarageScene::kName) {
        engine.loadScene(GarageScene::kName);
    }
    if (engine.sceneChangePending()) {
        if (!arriveIn(engine, GarageScene::kName, frameSeconds, kSceneChangeSeconds)) return nullptr;
        engine.frame(frameSeconds);
    }
    return componentOn<RG_GarageManager>(engine, GarageScene::kManagerName);
}

// The buttons a player presses: paging to the car and the race, stepping the laps and the racers
// round until they show what is wanted, then selecting the race. Empty, or what did not work.
std::string setUpRace(Engine& engine, RG_GarageManager& garage, const GarageRaceCycle::Options& options) {
    const RaceData& races = *garage.raceData;
    const auto race = static_cast<std::size_t>(options.race);
    for (int page = 0; page < garage.playableVehicles->numberOfCars && garage.vehicleNumber != options.car; ++page)
        garage.NextCar();
    for (int page = 0; page < races.numberOfRaces && garage.raceNumber != options.race; ++page) garage.NextRace();
    if (garage.raceNumber != options.race || race >= races.raceLaps.size())
        return fmt::format("the garage has no race {}", options.race);
    for (int step = 0; options.laps && step <= races.lapLimit[race] && races.raceLaps[race] != *options.laps; ++step) {
        garage.LapIncrease();
    }
    for (int step = 0;
         options.racers && step <= races.racerLimit[race] && races.numberOfRacers[race] != *options.racers; ++step) {
        garage.NumberOfRacersIncrease();
    }
    if ((options.laps && races.raceLaps[race] != *options.laps) ||
        (options.racers && races.numberOfRacers[race] != *options.racers)) {
        return fmt::format("the garage does not offer race {} with those laps and racers", options.race);
    }
    if (engine.store().getInt(prefs_keys::vehicleNumber(), prefs_defaults::vehicleNumber) != options.car) {
        return fmt::format("the garage would not choose car {}: it is not owned", options.car);
    }
    garage.SelectRace();
    if (!garage.isInvoking(RG_GarageManager::kStartDelay)) return fmt::format("race {} is locked", options.race);
    return {};
}

}  // namespace

void GarageRaceCycle::prepareProfile(PrefsStore& store, const GameData& data, const Options& options) {
    // The garage's first start-up on an empty profile would clear it and stamp the layout; stamped
    // now, the profile keeps what is given here.
    if (store.entries().empty()) store.setString(prefs_keys::currentVersion(), prefs_values::layoutVersion);
    if (options.car > 0) store.setInt(prefs_keys::carUnlocked(options.car), prefs_values::carOwned);
    const std::vector<std::string>& names = data.raceData.raceNames;
    if (options.race > 0 && static_cast<std::size_t>(options.race) < names.size()) {
        store.setString(prefs_keys::raceLock(names[static_cast<std::size_t>(options.race)]), prefs_values::unlocked);
    }
}

GarageRaceCycle::Result GarageRaceCycle::run(Engine& engine, const Options& options) {
    Result result;
    RG_GarageManager* garage = enterGarage(engine, options.frameSeconds);
    if (!garage) {
        result.failure = "the garage did not start";
        return result;
    }
    if (result.failure = setUpRace(engine, *garage, options); !result.failure.empty()) return result;
    // The garage goes with its scene: what the race needs to know is taken now.
    const std::string raceScene = RaceScene::sceneName(*garage->raceData, options.race);
    RaceSceneSimulation::Options racing;
    racing.race = options.race;
    racing.laps = garage->raceData->raceLaps[static_cast<std::size_t>(options.race)];
    racing.frameSeconds = options.frameSeconds;
    racing.timeLimitSeconds = options.raceTimeLimitSeconds;
    racing.autopilot = !options.playerIdle;
    if (!arriveIn(engine, raceScene, options.frameSeconds,
                  RG_GarageManager::kRaceLoadDelaySeconds + kSceneChangeSeconds)) {
        result.failure = fmt::format("the garage did not load \"{}\"", raceScene);
        return result;
    }
    result.race = RaceSceneSimulation::race(engine, racing);
    RG_SceneManager* manager = componentOn<RG_SceneManager>(engine, RG_SceneManager::kObjectName);
    if (!result.race.ran || !manager) {
        result.failure = fmt::format("\"{}\" has no race", raceScene);
        return result;
    }

    manager->LoadGarageButton();
    garage = enterGarage(engine, options.frameSeconds);
    if (!garage) {
        result.failure = "the garage did not come back after the race";
        return result;
    }
    result.balance = garage->currency;
    result.bestTime = engine.store().getFloat(prefs_keys::bestTime(options.race), prefs_defaults::bestTime);
    result.completed = true;
    return result;
}

}  // namespace ss
