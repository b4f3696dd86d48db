#include "content/race/RaceSceneSimulation.h"

#include "ai/RG_AIHelper.h"
#include "content/race/RaceScene.h"
#include "race/RaceSceneAutopilot.h"
#include "content/tracks/Circuit.h"
#include "content/tracks/Track.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "race/RG_SceneManager.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace ss {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kSlowestLapSpeed = 8.0f;  // m/s: the time limit lets a car this slow finish
constexpr float kTimeLimitMargin = 60.0f;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void storeSetUp(Engine& engine, GameData& data, const RaceSceneSimulation::Options& options) {
    PrefsStore& store = engine.store();
    store.setInt(prefs_keys::raceNumber(), options.race);
    store.setInt(prefs_keys::raceLaps(options.race), options.laps);
    store.setInt(prefs_keys::vehicleNumber(), options.car);
    store.setString(prefs_keys::gameMode(), prefs_values::singlePlayer);
    std::vector<std::int32_t>& racers = data.raceData.numberOfRacers;
    if (static_cast<std::size_t>(options.race) < racers.size()) racers[static_cast<std::size_t>(options.race)] = options.racers;
}

// What the run keeps of each car from frame to frame.
struct Watch {
    int lap = 1;
    float lapStart = 0.0f;
    float helperTimer = 0.0f;
};

class Run {
public:
    Run(Engine& engine, RG_SceneManager& manager, const Track& track, RaceSceneSimulation::Result& result)
        : engine_(engine), manager_(manager), track_(track), result_(result) {
        result_.racers.resize(manager.racerInfo.size());
        watches_.resize(manager.racerInfo.size());
    }

    void frame(float seconds) {
        engine_.frame(seconds);
        for (std::size_t i = 0; i < manager_.racerInfo.size(); ++i) watch(manager_.racerInfo[i], watches_[i], result_.racers[i]);
    }

    bool over(bool untilEveryoneFinished) const {
        if (!untilEveryoneFinished) return result_.racers.front().finished;
        return std::all_of(result_.racers.begin(), result_.racers.end(), [](const auto& racer) { return racer.finished; });
    }

    // Once the winner is in, the others have this long before the run stops waiting for them.
    float winnersTime() const {
        float best = 0.0f;
        for (const auto& racer : result_.racers) {
            if (racer.finished && (best == 0.0f || racer.finishTime < best)) best = racer.finishTime;
        }
        return best;
    }

    void measureWhereTheCarsEnded() {
        for (std::size_t i = 0; i < manager_.racerInfo.size(); ++i) {
            result_.racers[i].name = manager_.racerInfo[i].racerName;
            const GameObject* car = manager_.racerInfo[i].racer.get();
            if (!car) continue;
            const Vec3 at = car->transform().position();
            result_.racers[i].offTrack = track_.corridor().clearance(at).outside;
            result_.racers[i].belowRoad = -track_.layout().project(at).height;
        }
    }

private:
    void watch(const RacerInfo& info, Watch& seen, RaceSceneSimulation::Racer& racer) {
        const float clock = manager_.countUp ? manager_.gameTime : 0.0f;
        if (!racer.finished && info.lap > seen.lap) {
            racer.lapTimes.push_back(clock - seen.lapStart);
            seen.lap = info.lap;
            seen.lapStart = clock;
        }
        if (!racer.finished && info.finishedRace) {
            racer.finished = true;
            racer.finalStanding = info.finalStanding;
            racer.finishTime = info.finishTime > 0.0f ? info.finishTime : clock;
            racer.lapTimes.push_back(clock - seen.lapStart);
        }
        // A put-back restarts the helper's waypoint time in its frame step, after the physics
        // steps in which a waypoint restarts it; so only a put-back leaves it at zero.
        if (const RG_AIHelper* helper = info.aIHelper.get(); helper && helper->isActiveAndEnabled() && manager_.countUp) {
            if (helper->timer == 0.0f && seen.helperTimer > 0.0f) ++racer.resets;
            seen.helperTimer = helper->timer;
        }
    }

    Engine& engine_;
    RG_SceneManager& manager_;
    const Track& track_;
    RaceSceneSimulation::Result& result_;
    std::vector<Watch> watches_;
};

RG_SceneManager* raceManagerOf(Engine& engine) {
    GameObject* holder = engine.scene().find(RG_SceneManager::kObjectName);
    return holder ? holder->getComponent<RG_SceneManager>() : nullptr;
}

}  // namespace

RaceSceneSimulation::Result RaceSceneSimulation::run(Engine& engine, GameData& data, const Options& options) {
    storeSetUp(engine, data, options);
    const std::string scene = RaceScene::sceneName(data.raceData, options.race);
    if (!engine.loadScene(scene)) {
        Result missing;
        missing.scene = scene;
        missing.laps = options.laps;
        return missing;
    }
    const Clock::time_point loadStart = Clock::now();
    engine.frame(options.frameSeconds);  // the scene is built at the end of this frame
    const double loadSeconds = secondsSince(loadStart);
    Result result = race(engine, options);
    result.loadSeconds = loadSeconds;
    return result;
}

RaceSceneSimulation::Result RaceSceneSimulation::race(Engine& engine, const Options& options) {
    Result result;
    result.laps = options.laps;
    result.scene = engine.activeSceneName();
    RG_SceneManager* manager = raceManagerOf(engine);
    if (!manager || manager->racerInfo.empty() || !manager->playableVehicles || !manager->raceData) return result;
    const Circuit* circuit = RaceScene::circuitOf(*manager->raceData, options.race);
    if (!circuit) return result;
    // The race reads the balance from the store at its start and adds the prize to it there.
    const std::int32_t balanceBefore = engine.store().getInt(prefs_keys::currency(), manager->playableVehicles->startingCurrency);

    const Track& track = Track::of(engine, *circuit);  // the one the scene was built from
    const float limit = options.timeLimitSeconds > 0.0f
                            ? options.timeLimitSeconds
                            : kTimeLimitMargin + static_cast<float>(options.laps) * track.layout().length() / kSlowestLapSpeed;
    const Clock::time_point raceStart = Clock::now();
    Run run(engine, *manager, track, result);
    // The autopilot waits for the release itself.
    if (auto* autopilot = manager->gameObject().getComponent<RaceSceneAutopilot>()) autopilot->AutopilotOn();
    float simulated = 0.0f;
    while (simulated < limit && !run.over(options.untilEveryoneFinished)) {
        run.frame(options.frameSeconds);
        simulated += options.frameSeconds;
        const float winner = run.winnersTime();
        if (winner > 0.0f && manager->gameTime > 2.0f * winner) break;  // the rest are not coming
    }
    run.measureWhereTheCarsEnded();
    result.simulatedSeconds = simulated;
    result.wallSeconds = secondsSince(raceStart);
    result.reward = engine.store().getInt(prefs_keys::currency(), balanceBefore) - balanceBefore;
    result.ran = true;
    return result;
}

}  // namespace ss
