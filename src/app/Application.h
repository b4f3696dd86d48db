#pragma once

#include "app/LaunchOptions.h"
#include "app/RunStats.h"
#include "platform/core/BlockingFrameLoop.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace ss {

class FrameLoop;
class GameSession;
class Log;

// What the entry point gives the game of the place it runs in (the browser page's, in the web build).
struct ApplicationHost {
    FrameLoop* frames = nullptr;
    bool openGlEs = false;
    std::function<void()> storeCommitted;       // after every write the store has committed
    std::function<void(bool on)> keepScreenOn;  // the screen kept on, or let sleep again
};

// Runs what the command line asked for: the game itself, or one of the maintenance commands.
class Application {
public:
    Application(LaunchOptions options, Log& log, std::ostream& out, std::ostream& err,
                RunStats::Clock::time_point processStart = RunStats::Clock::now());
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The program from its command line: the run it asks for, or its usage. The game's frames run
    // on the host's `frames` when given (the browser's animation frames; it must outlive the program), else on
    // a loop of their own; its `openGlEs` asks for an OpenGL ES 3.0 context. What the run needs is on
    // the heap, so the browser's frames can go on after the set-up has handed over to them.
    static int main(int argc, char** argv, ApplicationHost host = {});

    // The process exit code: 0 done, 1 a failed run or script, 2 bad input (usage, content,
    // culture, scene name, a script, content or store file that cannot be read, a profile
    // directory that is a file).
    int run();

    // The shipped content file, found next to the installed game or in the source tree.
    static std::filesystem::path defaultContentFile();

private:
    int runPrefs();
    int runContentCheck();
    int play();
    std::filesystem::path profileDirectory() const;
    // What makes the player's profile unusable (a file where its directory should be, a store
    // file that is a FIFO or too large), found before anything opens it; empty when it is fine.
    std::string profileProblem() const;

    LaunchOptions options_;
    Log& log_;
    std::ostream& out_;
    std::ostream& err_;
    RunStats::Clock::time_point processStart_;
    BlockingFrameLoop blockingLoop_;
    FrameLoop* frameLoop_ = &blockingLoop_;
    // Kept here, not on the stack of play(): the browser's frames go on after run() has returned.
    std::unique_ptr<GameSession> session_;
};

}  // namespace ss
