#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ss {

// The races, the garage's race set-up and the race scene's copy of the player's saved data.
// Per-race lists are indexed by race number and hold `numberOfRaces` entries. The race scene
// fills `raceNumber`, `raceRewards`, `vehicleNumber`, `bestTime` and `currency` from the saved
// progress when a race starts.
class RaceData {
public:
    std::int32_t numberOfRaces = 0;
    std::vector<std::string> raceNames;
    // The id of the circuit each race is run on, one the content code knows (ContentNames).
    std::vector<std::string> circuit;
    std::vector<bool> raceLocked;
    std::vector<std::int32_t> unlockAmount;
    std::vector<std::int32_t> firstPrize;  // money per lap per racer
    std::vector<std::int32_t> secondPrize;
    std::vector<std::int32_t> thirdPrize;
    std::int32_t raceNumber = 0;
    std::vector<std::int32_t> raceLaps;
    std::vector<std::int32_t> lapLimit;
    std::vector<std::int32_t> raceRewards = std::vector<std::int32_t>(3, 0);  // 1st, 2nd, 3rd place
    // The racer count picked in the garage reaches the race only through this list.
    std::vector<std::int32_t> numberOfRacers;
    std::vector<std::int32_t> racerLimit;
    std::int32_t vehicleNumber = 0;
    float bestTime = 0.0f;
    std::int32_t currency = 0;
};

}  // namespace ss
