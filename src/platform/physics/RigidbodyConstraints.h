/*
 * Bit flags for six single axes and their unions, with constexpr operators that combine, mask and
 * test them by way of std::uint32_t, since a scoped enum has no bitwise operators of its own.
 */
#pragma once

#include <cstdint>

namespace ss {

// Axes along which a body may not move or about which it may not turn, in world space.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    // Bit 0 stays unused, so FreezePosition is 2 + 4 + 8 = 14, FreezeRotation 112 and FreezeAll
    // 126.
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
// Masked to FreezeAll so that no bit outside the six axes gets set: ~FreezePosition is 112,
// exactly FreezeRotation.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) &
                                             static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll));
}
// One shared bit is enough; None on either side gives false.
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

}  // namespace ss
