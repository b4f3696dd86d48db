#pragma once

#include <string_view>

namespace ss {

// The tags one subsystem gives scene objects and another looks for: the content code tags the
// cars, fences, obstacles, spawn points and pickups it builds, and the vehicle, world, race, audio
// and AI components find or recognise them by these names. The names are the game's own, spelt as
// its scenes have always spelt them ("weght_loss" included).
struct SceneTags {
    static constexpr std::string_view kPlayer = "Player";            // the player's car and its colliders
    static constexpr std::string_view kFence = "fence_hit";          // barriers and fences a car scrapes
    static constexpr std::string_view kObstacle = "Obstacle";        // what the opponents steer round
    static constexpr std::string_view kSpawnPoint = "Spawn_points";  // grid slots and recovery points
    static constexpr std::string_view kWeightPickup = "weght_loss";  // the weight pickup's volume
};

}  // namespace ss
