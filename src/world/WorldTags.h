#pragma once

#include <string_view>

namespace ss {

// Tags the scenes give the player's car and the volumes it drives through, shared by the
// traffic and car-recovery components.
struct WorldTags {
    static constexpr std::string_view kPlayer = "Player";
    static constexpr std::string_view kSpawnPoint = "Spawn_points";
    static constexpr std::string_view kFence = "fence_hit";
};

}  // namespace ss
