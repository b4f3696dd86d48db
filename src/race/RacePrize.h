#pragma once

#include <array>
#include <cstdint>

namespace ss {

class RaceData;

// Money is a 32-bit signed integer. Sums are worked out in 64 bits and clamped into that range,
// so a huge prize or balance saturates instead of wrapping round into a debt.
class RacePrize {
public:
    static std::int32_t addToBalance(std::int32_t balance, std::int32_t prize);
    // factor × laps × racers, clamped into the 32-bit range.
    static std::int32_t forPlace(std::int32_t factor, std::int32_t laps, std::int32_t racers);
    // The prizes for 1st, 2nd and 3rd of race `race` over `laps` laps with its configured racers,
    // as the garage shows and stores them when it starts the race.
    static std::array<std::int32_t, 3> forRace(const RaceData& races, int race, std::int32_t laps);
};

}  // namespace ss
