#pragma once

#include <string_view>

#include <memory>
#include <string_view>

namespace ss {

class Engine;
class GameData;

// Every scene of the game by name: the one place a scene builder is registered.
class GameScenes {
public:
    // Where the game starts when no --scene is given.
    static std::string_view startScene();

    // Builds what every scene shares (car materials and templates) into the engine, then files
    // every scene builder in its registry. `data` lives for the whole run.
    static void registerAll(Engine& engine, const std::shared_ptr<GameData>& data);
};

}  // namespace ss
