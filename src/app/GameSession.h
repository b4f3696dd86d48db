#pragma once

#include "app/LaunchOptions.h"
#include "app/RunStats.h"
#include "platform/script/ScenarioScript.h"
#include "platform/text/Culture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

namespace ss {

class Engine;
class FrameLoop;
class GameBackends;
class GameData;
class InputSystem;
class Log;
class SceneRenderer;

// One run of the game: the profile and its store, the engine with the backends chosen for this
// run, the scenes, and the main loop.
class GameSession {
public:
    GameSession(const LaunchOptions& options, Log& log, std::shared_ptr<GameData> data, Culture culture,
                std::ostream& out, std::ostream& err, RunStats::Clock::time_point processStart, FrameLoop& frameLoop);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    int run();

private:
    struct Running;

    // Neither a scenario script nor `sim` touches the player's saves: without --profile-dir they
    // play on a fresh temporary profile, removed at the end.
    std::filesystem::path chooseProfile();
    // The --script file, parsed (with the errors of a malformed one); nothing without --script.
    std::optional<ScenarioScript> readScript() const;
    // Fills the engine: clips, UI, scenes.
    void prepare(Engine& engine, SceneRenderer& renderer) const;
    // Runs frames until the player quits, the window closes or --frames is reached; in the
    // browser, returns at once and the page's animation frames go on running them.
    int loop(Engine& engine, GameBackends& backends);
    // `slipstream tool waypoints SCENE`: the race manager's waypoint set-up on the built scene.
    int runWaypointTool(Engine& engine);
    // Plays the script from the start scene on; the runner's exit code.
    int playScript(const ScenarioScript& script, Engine& engine, GameBackends& backends, InputSystem& input,
                   SceneRenderer& renderer);

    const LaunchOptions& options_;
    Log& log_;
    std::shared_ptr<GameData> data_;
    std::shared_ptr<const Culture> culture_;
    std::ostream& out_;
    std::ostream& err_;
    RunStats::Clock::time_point processStart_;
    std::filesystem::path profile_;
    std::optional<std::filesystem::path> temporaryProfile_;
    FrameLoop& frameLoop_;
    std::unique_ptr<Running> running_;
};

}  // namespace ss
