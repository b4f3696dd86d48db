/*
 * Works out race prizes from the factors, laps and racer counts in RaceData, and adds prizes to a
 * balance. forRace looks up the figures and forPlace multiplies them; both products and sums
 * saturate at the 32-bit limits.
 */
#include "race/RacePrize.h"

#include "data/RaceData.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace ss {

namespace {

constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();

// An index outside the list, negative ones included, reads as 0, so a race without a racer count
// gets three prizes of 0.
std::int32_t entry(const std::vector<std::int32_t>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

std::int32_t RacePrize::addToBalance(std::int32_t balance, std::int32_t prize) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + static_cast<std::int64_t>(prize);
    return static_cast<std::int32_t>(std::clamp(sum, kLowest, kHighest));
}

// The first product fits in 64 bits; clamping it just past the 32-bit range keeps its sign and
// size class, so the second one fits too.
std::int32_t RacePrize::forPlace(std::int32_t factor, std::int32_t laps, std::int32_t racers) {
    // With factor 500, 3 laps and 4 racers this is 1500, and the prize 6000.
    const std::int64_t perRacer = std::clamp(std::int64_t{factor} * laps, kLowest - 1, kHighest + 1);
    return static_cast<std::int32_t>(std::clamp(perRacer * racers, kLowest, kHighest));
}

std::array<std::int32_t, 3> RacePrize::forRace(const RaceData& races, int race, std::int32_t laps) {
    const std::int32_t racers = entry(races.numberOfRacers, race);
    return {forPlace(entry(races.firstPrize, race), laps, racers),
            forPlace(entry(races.secondPrize, race), laps, racers),
            forPlace(entry(races.thirdPrize, race), laps, racers)};
}

}  // namespace ss
