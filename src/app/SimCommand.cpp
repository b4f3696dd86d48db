/*
 * Validates the options of a simulation run, then plays the cycles one after another on the same
 * engine and store, writing one JSON line per cycle and a summary. The checks return an error text
 * or an empty string and touch no state, and they must pass before a run, since the race and car
 * numbers index the content's tables. Results go to one stream and failures to the other, and the
 * first failure ends the run without a summary.
 */
#include "app/SimCommand.h"

#include "app/SaveNotice.h"
#include "content/race/RaceScene.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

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
            // The cast in the test above matters: where char is signed, the bytes of a UTF-8
            // sequence are negative and would land in this branch.
            quoted += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// An unknown time is written as null rather than 0, so a reader cannot take it for a real result.
std::string jsonSeconds(bool known, float seconds) { return known ? fmt::format("{:.3f}", seconds) : "null"; }

std::string racerJson(const RaceSceneSimulation::Racer& racer) {
    // A best lap of 0 stands for no lap completed and is printed as null.
    const float bestLap = racer.bestLap();
    return fmt::format(
        "{{\"name\": {}, \"car\": {}, \"gridSlot\": {}, \"finished\": {}, \"finalStanding\": {}, \"finishTime\": {}, "
        "\"bestLap\": {}, \"resets\": {}, \"overtakes\": {}, \"contacts\": {}, \"offRoadSeconds\": {:.2f}, "
        "\"movedFromGrid\": {:.2f}}}",
        jsonString(racer.name), jsonString(racer.car), racer.gridSlot, racer.finished,
        racer.finished ? std::to_string(racer.finalStanding) : std::string("null"),
        jsonSeconds(racer.finished, racer.finishTime), jsonSeconds(bestLap > 0.0f, bestLap), racer.resets,
        racer.overtakes, racer.contacts, racer.offRoadSeconds, racer.movedFromGrid);
}

std::string racersJson(const std::vector<RaceSceneSimulation::Racer>& racers) {
    std::string list = "[";
    for (const RaceSceneSimulation::Racer& racer : racers) {
        // The opening bracket is the first character, so a longer string means an entry is already
        // there and needs a separator. An empty field gives "[]".
        if (list.size() > 1) list += ", ";
        list += racerJson(racer);
    }
    return list + "]";
}

std::string cycleJson(std::int64_t cycle, const GarageRaceCycle::Result& result, double wallSeconds,
                      std::int64_t rssKiB) {
    // The player is the first racer, so the list must not be empty; runSimCommand gets here only
    // with a completed result.
    const RaceSceneSimulation::Racer& player = result.race.racers.front();
    return fmt::format(
        "{{\"cycle\": {}, \"scene\": {}, \"laps\": {}, \"racers\": {}, \"seed\": {}, \"finished\": {}, \"standing\": "
        "{}, "
        "\"finishSeconds\": {}, \"reward\": {}, \"balance\": {}, \"bestTime\": {}, \"raceSeconds\": {:.2f}, "
        "\"simulatedSeconds\": {:.3f}, \"wallSeconds\": {:.3f}, \"rssKiB\": {}, \"racersResult\": {}}}",
        cycle, jsonString(result.race.scene), result.race.laps, result.race.racers.size(), result.race.seed,
        player.finished, player.finished ? std::to_string(player.finalStanding) : std::string("null"),
        jsonSeconds(player.finished, player.finishTime), result.race.reward, result.balance,
        jsonSeconds(result.bestTime < prefs_defaults::bestTime, result.bestTime), result.race.simulatedSeconds,
        result.race.simulatedSeconds, wallSeconds, rssKiB, racersJson(result.race.racers));
}

// Sums over the cycles that were printed. The rates are worked out only when the summary is
// written, and are 0 when no wall time has passed, which avoids a division by zero: 3 cycles in 6
// s of wall time give 30 cycles per minute.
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

// The order of the checks matters: the race number is proved in range before it indexes the names
// and the lap and racer limits. Laps and racers that were not given are not checked.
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
        return fmt::format("--laps: {} is not within 1..{}, the laps {} allows", *cycle.laps, races.lapLimit[race],
                           name);
    }
    // Every racer but the player needs an opponent car of its own.
    const int racerLimit =
        std::min(races.racerLimit[race], static_cast<int>(data.opponentVehicles.vehicles.size()) + 1);
    // The player counts as one of the racers: a race limit of 6 with 4 opponent cars leaves a
    // field of at most 5.
    if (cycle.racers && !within(*cycle.racers, 1, racerLimit)) {
        return fmt::format("--racers: {} is not within 1..{}, the field {} allows", *cycle.racers, racerLimit, name);
    }
    return {};
}

std::string checkRaceSceneOptions(const std::optional<std::string>& scene, std::optional<int> laps,
                                  std::optional<int> racers, const GameData& data) {
    // With neither laps nor racers there is nothing to check, so any scene, or none, is accepted
    // here.
    if (!laps && !racers) return {};
    const int race = scene ? RaceScene::raceOfScene(data.raceData, *scene) : -1;
    if (race < 0) return "--laps/--racers: --scene must name a race, e.g. " + RaceScene::sceneName(data.raceData, 0);
    // Borrowing the simulation's own check keeps the limits and the wording of the errors the same
    // for both ways of starting a race.
    SimOptions direct;
    direct.cycle.race = race;
    direct.cycle.laps = laps;
    direct.cycle.racers = racers;
    return checkSimOptions(direct, data);
}

std::int64_t residentKiB() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t sizePages = 0;
    std::int64_t residentPages = 0;
    // The first two fields of statm are the total and the resident size in pages. With pages of
    // 4096 bytes, 1000 resident pages come to 4000 KiB.
    if (!(statm >> sizePages >> residentPages)) return 0;
    return residentPages * sysconf(_SC_PAGESIZE) / 1024;
}

int runSimCommand(const SimOptions& options, Engine& engine, GameData& data, std::ostream& out, std::ostream& err) {
    // Taken before the profile is prepared, so a write that fails during the preparation also
    // fails the first cycle.
    const std::uint64_t failedSavesBefore = engine.store().failedSaves();
    // Done once, not per cycle, so each cycle plays on with what the one before left in the store.
    GarageRaceCycle::prepareProfile(engine.store(), data, options.cycle);
    Totals totals;
    for (std::int64_t cycle = 1; cycle <= options.cycles; ++cycle) {
        const Clock::time_point start = Clock::now();
        const GarageRaceCycle::Result result = GarageRaceCycle::run(engine, options.cycle);
        const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Checked before the result is used further, because cycleJson relies on a filled list of
        // racers.
        if (!result.completed) {
            err << fmt::format("slipstream sim: cycle {}: {}\n", cycle, result.failure);
            return kExitFailure;
        }
        // A prize the profile did not keep is a failed cycle, whatever the race paid on screen.
        if (engine.store().failedSaves() != failedSavesBefore) {
            err << fmt::format("slipstream sim: cycle {}: {}\n", cycle,
                               SaveNotice::message(engine.store().saveProblem()));
            return kExitFailure;
        }
        // The flush puts each line out as its cycle ends, so a long run can be followed and an
        // aborted one keeps its finished cycles.
        out << cycleJson(cycle, result, wallSeconds, residentKiB()) << std::endl;
        ++totals.cycles;
        totals.raceSeconds += result.race.simulatedSeconds;
        totals.wallSeconds += wallSeconds;
        // This test comes after the cycle's line is written, so the report of the unfinished race
        // is still there to explain the failure. An idle player, or a time limit above 0, makes
        // not finishing acceptable.
        const bool playerRaced = !options.cycle.playerIdle;
        if (playerRaced && !result.race.racers.front().finished && options.cycle.raceTimeLimitSeconds <= 0.0f) {
            err << fmt::format("slipstream sim: cycle {}: the player did not finish {} within {:.0f} s\n", cycle,
                               result.race.scene, result.race.simulatedSeconds);
            return kExitFailure;
        }
    }
    out << totals.json(residentKiB()) << std::endl;
    return 0;
}

}  // namespace ss
