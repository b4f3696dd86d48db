#pragma once

#include "app/RunStats.h"
#include "app/LaunchOptions.h"
#include "platform/text/Culture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

namespace ss {

class Engine;
class GameBackends;
class GameData;
class Log;

// One run of the game: the profile and its store, the engine with the backends chosen for this
// run, the scenes, and the main loop.
class GameSession {
public:
    GameSession(const LaunchOptions& options, Log& log, std::shared_ptr<GameData> data, Culture culture,
                std::ostream& out, std::ostream& err, RunStats::Clock::time_point processStart);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    int run();

private:
    // A scenario script never touches the player's saves: without --profile-dir it plays on a
    // fresh temporary profile, removed at the end.
    std::filesystem::path chooseProfile();
    // Runs frames until the player quits, the window closes or --frames is reached.
    int loop(Engine& engine, GameBackends& backends);

    const LaunchOptions& options_;
    Log& log_;
    std::shared_ptr<GameData> data_;
    std::shared_ptr<const Culture> culture_;
    std::ostream& out_;
    std::ostream& err_;
    RunStats::Clock::time_point processStart_;
    std::filesystem::path profile_;
    std::optional<std::filesystem::path> temporaryProfile_;
};

}  // namespace ss
