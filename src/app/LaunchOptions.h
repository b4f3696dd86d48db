#pragma once

#include "app/SimCommand.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ss {

// What the command line asked for, after parsing and validation.
struct LaunchOptions {
    enum class Command { Play, Prefs, ContentCheck, WaypointTool, Sim };

    Command command = Command::Play;
    bool headless = false;
    bool fullscreen = false;
    bool touch = false;     // show the on-screen controls, as on a touch device
    bool openGlEs = false;  // an OpenGL ES 3.0 context (set by the entry point: WebGL 2 in a browser)
    // Called after every write the profile's store has committed (set by the entry point: the
    // browser page copies the profile to its lasting storage then).
    std::function<void()> storeCommitted;
    // What keeps the device's screen on while a scene asks for it (ScreenKeeper; set by the entry
    // point: the browser page's wake lock); nothing on the desktop.
    std::function<void(bool on)> keepScreenOn;
    bool stats = false;
    bool courseReport = false;  // a line a race frame on the way to the next waypoint (CourseReport)
    int windowWidth = 1280;
    int windowHeight = 720;
    std::uint32_t seed = 0;
    int fps = 60;                        // frame rate of headless and scripted runs
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<std::string> profileDir;
    std::optional<std::string> culture;
    std::optional<std::string> contentFile;
    std::optional<std::string> scene;
    // With a race as --scene: its laps and its racers, the player included (default: the garage's).
    std::optional<int> raceLaps;
    std::optional<int> raceRacers;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::vector<std::string>
        commandArgs;  // words after `prefs`, the file of `content check`, the scene of `tool waypoints`
    SimOptions sim;   // `sim`; the content decides which races, cars, laps and racers are allowed

    // Scripts and `sim` play on a fresh temporary profile unless given --profile-dir.
    bool usesTemporaryProfile() const { return !profileDir && (script || command == Command::Sim); }
};

// The outcome of reading the command line: options to run with, or an exit code with the text
// to print (help, version, or a one-line error).
struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
    std::string message;  // for stdout when exitCode is 0, stderr otherwise
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace ss
