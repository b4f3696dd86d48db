#include "app/SimCommand.h"

#include "app/SaveNotice.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace ss {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExitFailure = 1;

bool within(int value, int low, int high) { return value >= low && value <= high; }

// Game names are plain text, but a content file may put anything in them.
std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string jsonSeconds(bool known, float seconds) { return known ? fmt::format("{:.3f}", seconds) : "null"; }

std::string cycleJson(std::int64_t cycle, const GarageRaceCycle::Result& result, double wallSeconds, std::int64_t rssKiB) {
    const RaceSceneSimulation::Racer& player = result.race.racers.front();
    return fmt::format(
        "{{\"cycle\": {}, \"scene\": {}, \"finished\": {}, \"standing\": {}, \"finishSeconds\": {}, \"reward\": {}, "
        "\"balance\": {}, \"bestTime\": {}, \"raceSeconds\": {:.2f}, \"wallSeconds\": {:.3f}, \"rssKiB\": {}}}",
        cycle, jsonString(result.race.scene), player.finished,
        player.finished ? std::to_string(player.finalStanding) : std::string("null"),
        jsonSeconds(player.finished, player.finishTime), result.race.reward, result.balance,
        jsonSeconds(result.bestTime < prefs_defaults::bestTime, result.bestTime), result.race.simulatedSeconds, wallSeconds,
        rssKiB);
}

struct Totals {
    std::int64_t cycles = 0;
    double raceSeconds = 0.0;
    double wallSeconds = 0.0;

    std::string json(std::int64_t rssKiB) const {
        const double perWallSecond = wallSeconds > 0.0 ? raceSeconds / wallSeconds : 0.0;
        const double perMinute = wallSeconds > 0.0 ? 60.0 * static_cast<double>(cycles) / wallSeconds : 0.0;
        return fmt::format(
            "{{\"summary\": true, \"cycles\": {}, \"raceSeconds\": {:.2f}, \"wallSeconds\": {:.3f}, "
            "\"simulatedPerWallSecond\": {:.2f}, \"cyclesPerMinute\": {:.2f}, \"rssKiB\": {}}}",
            cycles, raceSeconds, wallSeconds, perWallSecond, perMinute, rssKiB);
    }
};

}  // namespace

std::string checkSimOptions(const SimOptions& options, const GameData& data) {
    const GarageRaceCycle::Options& cycle = options.cycle;
    const RaceData& races = data.raceData;
    const int last = races.numberOfRaces - 1;
    if (!within(cycle.race, 0, last)) return fmt::format("--race: {} is not a race of 0..{}", cycle.race, last);
    const int cars = data.playableVehicles.numberOfCars;
    if (!within(cycle.car, 0, cars - 1)) return fmt::format("--car: {} is not a car of 0..{}", cycle.car, cars - 1);
    const auto race = static_cast<std::size_t>(cycle.race);
    const std::string& name = races.raceNames[race];
    if (cycle.laps && !within(*cycle.laps, 1, races.lapLimit[race])) {
        return fmt::format("--laps: {} is not within 1..{}, the laps {} allows", *cycle.laps, races.lapLimit[race], name);
    }
    // Every racer but the player needs an opponent car of its own.
    const int racerLimit = std::min(races.racerLimit[race], static_cast<int>(data.opponentVehicles.vehicles.size()) + 1);
    if (cycle.racers && !within(*cycle.racers, 1, racerLimit)) {
        return fmt::format("--racers: {} is not within 1..{}, the field {} allows", *cycle.racers, racerLimit, name);
    }
    return {};
}

std::int64_t residentKiB() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t sizePages = 0;
    std::int64_t residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return 0;
    return residentPages * sysconf(_SC_PAGESIZE) / 1024;
}

int runSimCommand(const SimOptions& options, Engine& engine, GameData& data, std::ostream& out, std::ostream& err) {
    const std::uint64_t failedSavesBefore = engine.store().failedSaves();
    GarageRaceCycle::prepareProfile(engine.store(), data, options.cycle);
    Totals totals;
    for (std::int64_t cycle = 1; cycle <= options.cycles; ++cycle) {
        const Clock::time_point start = Clock::now();
        const GarageRaceCycle::Result result = GarageRaceCycle::run(engine, options.cycle);
        const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!result.completed) {
            err << fmt::format("slipstream sim: cycle {}: {}\n", cycle, result.failure);
            return kExitFailure;
        }
        // A prize the profile did not keep is a failed cycle, whatever the race paid on screen.
        if (engine.store().failedSaves() != failedSavesBefore) {
            err << fmt::format("slipstream sim: cycle {}: {}\n", cycle, SaveNotice::message(engine.store().saveProblem()));
            return kExitFailure;
        }
        out << cycleJson(cycle, result, wallSeconds, residentKiB()) << std::endl;
        ++totals.cycles;
        totals.raceSeconds += result.race.simulatedSeconds;
        totals.wallSeconds += wallSeconds;
        if (!result.race.racers.front().finished && options.cycle.raceTimeLimitSeconds <= 0.0f) {
            err << fmt::format("slipstream sim: cycle {}: the player did not finish {} within {:.0f} s\n", cycle,
                               result.race.scene, result.race.simulatedSeconds);
            return kExitFailure;
        }
    }
    out << totals.json(residentKiB()) << std::endl;
    return 0;
}

}  // namespace ss
