#pragma once

#include "app/GarageRaceCycle.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace ss {

class Engine;
class GameData;

// `slipstream sim`: garage → race → garage cycles (GarageRaceCycle) one after the other in one
// run, as a player would race again and again, for soak tests and the designers' throughput
// figures.
struct SimOptions {
    GarageRaceCycle::Options cycle;
    std::int64_t cycles = 1;
};

// One line naming the first option the content does not allow (the race, the car, the laps and
// the racers must be ones the garage offers; at least one cycle; a positive time limit), or empty.
std::string checkSimOptions(const SimOptions& options, const GameData& data);

// Runs the cycles in the engine, whose active scene is about to be the garage and whose store is
// the profile to play on. Prints one JSON line a cycle and a summary line to `out`:
//   {"cycle": 1, "scene": "0Harbour", "finished": true, "standing": 2, "finishSeconds": 81.240,
//    "reward": 400, "balance": 2900, "bestTime": 81.240, "raceSeconds": 81.26, "wallSeconds": 2.315,
//    "rssKiB": 181244}
//   {"summary": true, "cycles": 1, "raceSeconds": …, "wallSeconds": …, "simulatedPerWallSecond": …,
//    "cyclesPerMinute": …, "rssKiB": …}
// `raceSeconds` is game time raced, `wallSeconds` the whole cycle's, garage included. Returns 0,
// or 1 after the first cycle that failed or in which the player did not finish within the
// default time limit (a limit given on the command line may end a race early on purpose).
int runSimCommand(const SimOptions& options, Engine& engine, GameData& data, std::ostream& out, std::ostream& err);

// The resident memory of this process in KiB, from /proc/self/statm; 0 where it cannot be read.
std::int64_t residentKiB();

}  // namespace ss
