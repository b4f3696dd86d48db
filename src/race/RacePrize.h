#pragma once

#include <cstdint>

namespace ss {

// Money is a 32-bit signed integer. Sums are worked out in 64 bits and clamped into that range,
// so a huge prize or balance saturates instead of wrapping round into a debt.
class RacePrize {
public:
    static std::int32_t addToBalance(std::int32_t balance, std::int32_t prize);
};

}  // namespace ss
