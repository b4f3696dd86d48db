/*
 * Adds a prize to a balance with saturation at both ends: 2147483647 plus 1 stays 2147483647, and
 * a negative prize stops at the 32-bit minimum.
 */
#include "race/RacePrize.h"

#include <algorithm>
#include <limits>

namespace ss {

std::int32_t RacePrize::addToBalance(std::int32_t balance, std::int32_t prize) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    const std::int64_t sum = static_cast<std::int64_t>(balance) + static_cast<std::int64_t>(prize);
    return static_cast<std::int32_t>(std::clamp(sum, lowest, highest));
}

}  // namespace ss
