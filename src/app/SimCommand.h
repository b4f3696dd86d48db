#pragma once

#include "app/GarageRaceCycle.h"

#include <cstdint>
#include <optional>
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
// The same for a race started directly (`--scene 0Harbour --laps 2 --racers 6`): the scene must
// be a race's when laps or racers are given, and they must be ones the garage offers for it.
std::string checkRaceSceneOptions(const std::optional<std::string>& scene, std::optional<int> laps,
                                  std::optional<int> racers, const GameData& data);

// Runs the cycles in the engine, whose active scene is about to be the garage and whose store is
// the profile to play on. Prints one JSON line a cycle and a summary line to `out`:
//   {"cycle": 1, "scene": "0Harbour", "laps": 3, "racers": 4, "seed": 1, "finished": true,
//    "standing": 2, "finishSeconds": 81.240, "reward": 400, "balance": 2900, "bestTime": 81.240,
//    "raceSeconds": 95.26, "simulatedSeconds": 95.260, "wallSeconds": 2.315, "rssKiB": 181244,
//    "racersResult": [{"name": "Player", "car": "Sparrow", "gridSlot": 0, "finished": true,
//      "finalStanding": 2, "finishTime": 81.240, "bestLap": 26.480, "resets": 0, "overtakes": 1,
//      "contacts": 0, "offRoadSeconds": 0.00, "movedFromGrid": 2921.40}, …]}
//   {"summary": true, "cycles": 1, "raceSeconds": …, "wallSeconds": …, "simulatedPerWallSecond": …,
//    "cyclesPerMinute": …, "rssKiB": …}
// The race (raceSeconds and simulatedSeconds, game time raced, the same figure) runs until every
// racer is in or the last ones are hopelessly behind; `racersResult` is the race report, a
// racer an entry in racer order (RaceSceneSimulation::Racer says what each figure means). With
// the player's car left idle on the grid (--player-idle) a cycle in which the player does not
// finish is no failure: movedFromGrid then says how far the field pushed it.
// `raceSeconds` is game time raced, `wallSeconds` the whole cycle's, garage included. Returns 0,
// or 1 after the first cycle that failed or in which the player did not finish within the
// default time limit (a limit given on the command line may end a race early on purpose).
int runSimCommand(const SimOptions& options, Engine& engine, GameData& data, std::ostream& out, std::ostream& err);

// The resident memory of this process in KiB, from /proc/self/statm; 0 where it cannot be read.
std::int64_t residentKiB();

}  // namespace ss
