/*
 * Takes the program from its command line to an exit code. The static main parses the arguments,
 * merges in what the host supplies and hands over to run, which checks the profile location and
 * then dispatches on the command. The playing commands share one path that loads culture and
 * content, checks the options against that content and only then builds the session. Input faults
 * found on the way are printed to the error stream and returned as exit codes, so a session starts
 * only from settings that passed these checks.
 */
#include "app/Application.h"

#include "app/ContentCommand.h"
#include "app/GameSession.h"
#include "app/PrefsCommand.h"
#include "app/SimCommand.h"
#include "data/ContentError.h"
#include "platform/core/InputFile.h"
#include "platform/core/Log.h"
#include "platform/core/MessageText.h"
#include "platform/store/ProfileDirectory.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/text/Culture.h"
#include "platform/text/CultureError.h"

#include <fmt/format.h>

#include <iostream>
#include <stdexcept>
#include <utility>

namespace ss {
namespace {
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;
}  // namespace

Application::Application(LaunchOptions options, Log& log, std::ostream& out, std::ostream& err,
                         RunStats::Clock::time_point processStart)
    : options_(std::move(options)), log_(log), out_(out), err_(err), processStart_(processStart) {}

Application::~Application() = default;

int Application::main(int argc, char** argv, ApplicationHost host) {
    // Read before parsing, so that times measured from the process start include the parsing.
    const auto processStart = RunStats::Clock::now();
    ParsedCommandLine parsed = parseCommandLine(argc, argv);
    // No options means there is nothing to run: the message goes to standard output for exit code
    // 0, otherwise to standard error.
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    parsed.options->openGlEs = host.openGlEs;
    parsed.options->storeCommitted = std::move(host.storeCommitted);
    parsed.options->keepScreenOn = std::move(host.keepScreenOn);
    // Declared before the application, which keeps a reference to it: locals are destroyed in
    // reverse order, so the log outlives its user.
    const auto log = std::make_unique<Log>();
    const auto application =
        std::make_unique<Application>(std::move(*parsed.options), *log, std::cout, std::cerr, processStart);
    // Must be set before run, since play hands the loop to the session. A null host loop leaves
    // the application's own in place.
    if (host.frames != nullptr) application->frameLoop_ = host.frames;
    return application->run();
}

int Application::run() {
    try {
        // Checked ahead of the dispatch, so a bad profile path ends with kExitBadInput before a
        // command touches the profile.
        if (const std::string problem = profileProblem(); !problem.empty()) {
            err_ << "slipstream: " << problem << '\n';
            return kExitBadInput;
        }
        switch (options_.command) {
            case LaunchOptions::Command::Prefs: return runPrefs();
            case LaunchOptions::Command::ContentCheck: return runContentCheck();
            case LaunchOptions::Command::Play:
            case LaunchOptions::Command::WaypointTool:
            case LaunchOptions::Command::Sim: return play();
        }
    } catch (const std::runtime_error& error) {
        // Start-up faults that are not the player's input: a profile that cannot be made, a
        // device that cannot be opened. Saved progress is untouched.
        err_ << "slipstream: " << error.what() << '\n';
        return kExitFailure;
    }
    return kExitFailure;
}

// For an executable at /usr/bin/slipstream, two parent steps give /usr, hence
// /usr/share/slipstream/content/game.toml. If the link cannot be read or that file does not exist,
// the path compiled in is used.
std::filesystem::path Application::defaultContentFile() {
    // Installed: <prefix>/bin/slipstream next to <prefix>/share/slipstream/content. From a build
    // tree: the source tree's content folder.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "slipstream" /
                                                "content" / "game.toml";
        if (std::filesystem::exists(installed, error)) return installed;
    }
    return std::filesystem::path(SLIPSTREAM_CONTENT_DIR) / "game.toml";
}

std::filesystem::path Application::profileDirectory() const {
    return ProfileDirectory::prepare(ProfileEnvironment::fromProcess(options_.profileDir));
}

// An empty string means no problem. A directory that does not exist yet is not reported as one;
// only an existing path of another kind is.
std::string Application::profileProblem() const {
    if (options_.command == LaunchOptions::Command::ContentCheck || options_.usesTemporaryProfile()) return {};
    const std::filesystem::path dir = ProfileDirectory::resolve(ProfileEnvironment::fromProcess(options_.profileDir));
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
        return fmt::format("profile directory '{}' is not a directory", MessageText::escaped(dir.string()));
    }
    // SQLite fails on a FIFO or a device there and the game would play without saving; no store
    // the game writes comes near the size limit.
    const std::filesystem::path store = dir / SqlitePrefsStore::fileName;
    if (const std::string problem = InputFile::problemWith(store); !problem.empty()) {
        return fmt::format("{}: cannot be read: {}", MessageText::escaped(store.string()), problem);
    }
    return {};
}

int Application::runPrefs() { return runPrefsCommand(options_.commandArgs, profileDirectory(), log_, out_, err_); }

int Application::runContentCheck() {
    // The command's own argument wins over the content file option, and the default is looked up
    // only when both are absent.
    const std::filesystem::path file = !options_.commandArgs.empty() ? std::filesystem::path(options_.commandArgs[0])
                                       : options_.contentFile        ? std::filesystem::path(*options_.contentFile)
                                                                     : defaultContentFile();
    // The qualifier is needed: inside the class the plain name finds the member without
    // parameters, which hides the free function.
    return ss::runContentCheck(file, out_, err_);
}

int Application::play() {
    std::optional<Culture> culture;
    try {
        culture = options_.culture ? Culture::fromName(*options_.culture) : Culture::fromEnvironment(log_);
    } catch (const CultureError& error) {
        err_ << "slipstream: --culture: " << error.what() << '\n';
        return kExitBadInput;
    }
    const std::filesystem::path contentFile = options_.contentFile ? std::filesystem::path(*options_.contentFile)
                                                                   : defaultContentFile();
    std::shared_ptr<GameData> data;
    try {
        // The checks below read the loaded data, so loading comes first; a content fault ends here
        // with kExitBadInput.
        data.reset(new GameData(loadGameDataOrThrow(contentFile)));
    } catch (const ContentError& error) {
        err_ << error.what() << '\n';
        return kExitBadInput;
    }
    if (options_.command == LaunchOptions::Command::Sim) {
        if (const std::string fault = checkSimOptions(options_.sim, *data); !fault.empty()) {
            err_ << "slipstream: sim " << fault << '\n';
            return kExitBadInput;
        }
    }
    if (const std::string fault = checkRaceSceneOptions(options_.scene, options_.raceLaps, options_.raceRacers, *data);
        !fault.empty()) {
        err_ << "slipstream: " << fault << '\n';
        return kExitBadInput;
    }
    // Data and culture are moved away here, so every check that reads them has to stand above this
    // line.
    session_ = std::make_unique<GameSession>(options_, log_, std::move(data), std::move(*culture), out_, err_,
                                             processStart_, *frameLoop_);
    const int exitCode = session_->run();  // in the browser, the frames go on and this never returns
    // Ends the session while the log and streams it was given still exist. If its run throws, this
    // is skipped and the session lives until the application is destroyed.
    session_.reset();
    return exitCode;
}

}  // namespace ss
