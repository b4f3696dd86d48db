#pragma once

#include <string_view>

namespace ss {

class SceneRegistry;

// Every scene of the game by name: the one place a scene builder is registered.
class GameScenes {
public:
    // Where the game starts when no --scene is given.
    static std::string_view startScene();

    static void registerAll(SceneRegistry& registry);
};

}  // namespace ss
