#pragma once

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
    // The scenes the garage's Free Drive button may open (Garage.openWorldName in the content file).
    static bool isFreeDriveScene(std::string_view name);

    // Builds what every scene shares (car materials and templates) into the engine, then files
    // every scene builder in its registry. `data` lives for the whole run.
    static void registerAll(Engine& engine, const std::shared_ptr<GameData>& data);
};

}  // namespace ss
