#include "content/race/RaceSceneSimulation.h"

#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
#include "content/race/OvertakeCounter.h"
#include "content/race/RaceScene.h"
#include "content/tracks/Circuit.h"
#include "content/tracks/Track.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "race/RG_SceneManager.h"
#include "race/RaceSceneAutopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

namespace ss {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kSlowestLapSpeed = 8.0f;  // m/s: the time limit lets a car this slow finish
constexpr float kTimeLimitMargin = 60.0f;
// Faster than any car drives: a car whose progress moves more in a frame was put somewhere.
constexpr float kFastestMetresPerSecond = 150.0f;
// After a jump a car's lead over another is no pass for this long.
constexpr float kSettleSeconds = 1.0f;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void storeSetUp(Engine& engine, GameData& data, const RaceSceneSimulation::Options& options) {
    PrefsStore& store = engine.store();
    RaceScene::storeSetUp(store, data.raceData, options.race, options.laps, options.racers);
    store.setInt(prefs_keys::vehicleNumber(), options.car);
    store.setString(prefs_keys::gameMode(), prefs_values::singlePlayer);
}

// What the run keeps of each car from frame to frame.
struct Watch {
    int lap = 1;
    float lapStart = 0.0f;
    float helperTimer = 0.0f;
    bool placed = false;  // the car is on the grid and its grid slot noted
    Vec3 grid{0.0f};
    float progress = 0.0f;
    float lastJump = -std::numeric_limits<float>::infinity();
    // The car's last projection onto the centre line: a frame without a physics step leaves the
    // car where it was, and the projection as it was.
    bool projected = false;
    Vec3 projectedAt{0.0f};
    TrackLayout::Projection onLine;
};

std::string carOf(const RG_SceneManager& manager, std::size_t racer) {
    if (racer == 0) {
        const auto vehicle = static_cast<std::size_t>(manager.raceData ? manager.raceData->vehicleNumber : 0);
        const std::vector<std::string>& names = manager.playableVehicles->vehicleNames;
        return vehicle < names.size() ? names[vehicle] : std::string();
    }
    if (!manager.opponentVehicles || racer > manager.opponentVehicles->vehicles.size()) return {};
    return manager.opponentVehicles->vehicles[racer - 1].model;
}

class Run {
public:
    Run(Engine& engine, RG_SceneManager& manager, const Track& track, RaceSceneSimulation::Result& result)
        : engine_(engine), manager_(manager), track_(track), result_(result), overtakes_(manager.racerInfo.size()) {
        result_.racers.resize(manager.racerInfo.size());
        watches_.resize(manager.racerInfo.size());
        cars_.resize(manager.racerInfo.size());
        for (std::size_t i = 0; i < result_.racers.size(); ++i) {
            result_.racers[i].gridSlot = static_cast<int>(i);
            result_.racers[i].car = carOf(manager, i);
        }
    }

    void frame(float seconds) {
        engine_.frame(seconds);
        for (std::size_t i = 0; i < manager_.racerInfo.size(); ++i) {
            const RacerInfo& info = manager_.racerInfo[i];
            watch(info, watches_[i], result_.racers[i]);
            locate(info, seconds, watches_[i], result_.racers[i], cars_[i]);
        }
        const bool counting = manager_.countUp && manager_.gameTime >= RaceSceneSimulation::kOvertakesFromSecond;
        overtakes_.update(cars_, counting);
        for (std::size_t i = 0; i < result_.racers.size(); ++i) result_.racers[i].overtakes = overtakes_.overtakes(i);
    }

    bool over(bool untilEveryoneFinished, bool playerRaces) const {
        const auto& racers = result_.racers;
        if (!untilEveryoneFinished) return racers.front().finished;
        return std::all_of(racers.begin() + (playerRaces ? 0 : 1), racers.end(),
                           [](const auto& racer) { return racer.finished; });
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
    float clock() const { return manager_.countUp ? manager_.gameTime : 0.0f; }

    void watch(const RacerInfo& info, Watch& seen, RaceSceneSimulation::Racer& racer) {
        const float now = clock();
        if (!racer.finished && info.lap > seen.lap) {
            racer.lapTimes.push_back(now - seen.lapStart);
            seen.lap = info.lap;
            seen.lapStart = now;
        }
        if (!racer.finished && info.finishedRace) {
            racer.finished = true;
            racer.finalStanding = info.finalStanding;
            racer.finishTime = info.finishTime > 0.0f ? info.finishTime : now;
            racer.lapTimes.push_back(now - seen.lapStart);
        }
        // A put-back restarts the helper's waypoint time in its frame step, after the physics
        // steps in which a waypoint restarts it; so only a put-back leaves it at zero.
        if (const RG_AIHelper* helper = info.aIHelper.get();
            helper && helper->isActiveAndEnabled() && manager_.countUp) {
            if (helper->timer == 0.0f && seen.helperTimer > 0.0f) {
                ++racer.resets;
                seen.lastJump = now;
            }
            seen.helperTimer = helper->timer;
        }
        if (const CarAIControl* driver = info.aIController.get(); driver && !racer.finished)
            racer.contacts = driver->carContacts();
    }

    // Where the car is on the road: its progress through the race, its time off the road and how
    // far it got from its grid slot.
    void locate(const RacerInfo& info, float seconds, Watch& seen, RaceSceneSimulation::Racer& racer,
                OvertakeCounter::Car& car) {
        const GameObject* object = info.racer.get();
        car.racing = object && !racer.finished;
        if (!object) return;
        const Vec3 at = object->transform().position();
        if (!seen.placed) {
            seen.placed = true;
            seen.grid = at;
        }
        racer.movedFromGrid =
            std::max(racer.movedFromGrid, glm::distance(Vec3(at.x, 0.0f, at.z), Vec3(seen.grid.x, 0.0f, seen.grid.z)));
        const TrackLayout& layout = track_.layout();
        if (!seen.projected || seen.projectedAt != at) {
            seen.onLine = layout.project(at);
            seen.projectedAt = at;
            seen.projected = true;
        }
        const TrackLayout::Projection& onLine = seen.onLine;
        const float progress = raceProgress(info, onLine.distance);
        const bool racing = manager_.countUp && !racer.finished;
        if (racing && std::abs(progress - seen.progress) > kFastestMetresPerSecond * seconds + 1.0f)
            seen.lastJump = clock();
        seen.progress = progress;
        if (racing && std::abs(onLine.lateral) > 0.5f * layout.sampleAt(onLine.distance).width)
            racer.offRoadSeconds += seconds;
        car.progress = progress;
        car.steady = clock() - seen.lastJump > kSettleSeconds;
    }

    // Metres from the start line, laps included. The lap counts from the start/finish waypoint's
    // report, which comes a little before or after the line itself: a car near the line whose
    // lap has turned (or not yet) is taken to the right side of it.
    float raceProgress(const RacerInfo& info, float along) const {
        const float length = track_.layout().length();
        const int waypoints = static_cast<int>(manager_.Waypoints.size());
        float lapStart = static_cast<float>(info.lap - 1) * length;
        const bool firstHalfOfWaypoints = 2 * info.nextWP < waypoints;
        if (along > 0.75f * length && firstHalfOfWaypoints) lapStart -= length;
        if (along < 0.25f * length && !firstHalfOfWaypoints) lapStart += length;
        return lapStart + along;
    }

    Engine& engine_;
    RG_SceneManager& manager_;
    const Track& track_;
    RaceSceneSimulation::Result& result_;
    std::vector<Watch> watches_;
    std::vector<OvertakeCounter::Car> cars_;
    OvertakeCounter overtakes_;
};

RG_SceneManager* raceManagerOf(Engine& engine) {
    GameObject* holder = engine.scene().find(RG_SceneManager::kObjectName);
    return holder ? holder->getComponent<RG_SceneManager>() : nullptr;
}

}  // namespace

float RaceSceneSimulation::Racer::bestLap() const {
    return lapTimes.empty() ? 0.0f : *std::min_element(lapTimes.begin(), lapTimes.end());
}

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
    result.seed = engine.random().seed();
    result.scene = engine.activeSceneName();
    RG_SceneManager* manager = raceManagerOf(engine);
    if (!manager || manager->racerInfo.empty() || !manager->playableVehicles || !manager->raceData) return result;
    const Circuit* circuit = RaceScene::circuitOf(*manager->raceData, options.race);
    if (!circuit) return result;
    // The race reads the balance from the store at its start and adds the prize to it there.
    const std::int32_t balanceBefore =
        engine.store().getInt(prefs_keys::currency(), manager->playableVehicles->startingCurrency);

    const Track& track = Track::of(engine, *circuit);  // the one the scene was built from
    const float limit = options.timeLimitSeconds > 0.0f
                            ? options.timeLimitSeconds
                            : kTimeLimitMargin +
                                  static_cast<float>(options.laps) * track.layout().length() / kSlowestLapSpeed;
    const Clock::time_point raceStart = Clock::now();
    Run run(engine, *manager, track, result);
    // The autopilot waits for the release itself.
    if (auto* autopilot = manager->gameObject().getComponent<RaceSceneAutopilot>(); autopilot && options.autopilot)
        autopilot->AutopilotOn();
    float simulated = 0.0f;
    while (simulated < limit && !run.over(options.untilEveryoneFinished, options.autopilot)) {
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
