#include "app/LaunchOptions.h"

#include "platform/core/MessageText.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ss {
namespace {

// Shared by CLI11's own parse errors and the checks made here afterwards.
constexpr int kExitUsage = 2;

constexpr int kMinWindowSide = 320;
// Above this a window's frame buffers alone would take gigabytes (16384x16384 asked for 5.4 GB).
constexpr int kMaxWindowSide = 8192;
// CLI11's messages quote the words given; a 10 MB word is cut to this.
constexpr std::size_t kMaxErrorCharacters = 200;

// "1280x720" → width and height, each kMinWindowSide..kMaxWindowSide.
bool parseWindowSize(std::string_view text, int& width, int& height) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return false;
    const auto number = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value >= kMinWindowSide &&
               value <= kMaxWindowSide;
    };
    return number(text.substr(0, cross), width) && number(text.substr(cross + 1), height);
}

// The options whose value is a path or a name: given, they must not be empty, or
// `--profile-dir "" prefs erase` (a script with an unset variable) would act on the real profile.
class TextOptions {
public:
    // `label` names a positional argument in the message ("content check FILE").
    void add(CLI::Option* option, const std::string& value, std::string label = {}) {
        if (label.empty()) label = option->get_name();
        options_.push_back({option, &value, std::move(label)});
    }

    // The option written `--name=` with nothing after the `=`, which CLI11 reads as "the value is
    // the next word" (`--profile-dir= --headless` made a profile named "--headless"); empty when
    // there is none. The words after `prefs` are its own.
    std::string firstEmptyAssignment(int argc, const char* const* argv) const {
        for (int i = 1; i < argc && std::string_view(argv[i]) != "prefs"; ++i) {
            const std::string_view word = argv[i];
            for (const Entry& entry : options_) {
                if (word.size() == entry.label.size() + 1 && word.back() == '=' && word.starts_with(entry.label)) {
                    return entry.label;
                }
            }
        }
        return {};
    }

    // The label of the first option given with an empty value, or empty.
    std::string firstEmpty() const {
        for (const Entry& entry : options_) {
            if (entry.option->count() > 0 && entry.value->empty()) return entry.label;
        }
        return {};
    }

private:
    struct Entry {
        const CLI::Option* option;
        const std::string* value;
        std::string label;
    };
    std::vector<Entry> options_;
};

std::string emptyValue(const std::string& option) {
    return fmt::format("slipstream: {}: the value must not be empty\n", option);
}

std::string versionText() { return fmt::format("slipstream {}", SLIPSTREAM_VERSION); }

// The options of `sim`; the global ones (--seed, --profile-dir, --content, --culture) reach it
// too, given before or after the word.
struct SimArguments {
    // The app owns these CLI11 objects; the pointers are kept to ask after parsing whether an
    // option was given. The count alone cannot tell, since 0 is also its starting value.
    CLI::App* command = nullptr;
    CLI::Option* laps = nullptr;
    CLI::Option* racers = nullptr;
    CLI::Option* timeLimit = nullptr;
    int lapCount = 0;
    int racerCount = 0;
    double timeLimitSeconds = 0.0;
};

void addSimCommand(CLI::App& app, SimOptions& sim, SimArguments& arguments) {
    CLI::App* command = app.add_subcommand(
        "sim", "Race garage -> race -> garage cycles headless, the player's car on the autopilot; a JSON line a cycle");
    command->fallthrough();
    GarageRaceCycle::Options& cycle = sim.cycle;
    command->add_option("--race", cycle.race, "Race number");
    // Without these the garage's own choice for the race stands.
    arguments.laps = command->add_option("--laps", arguments.lapCount, "Laps (default: the garage's)")->default_str("");
    arguments.racers =
        command
            ->add_option("--racers", arguments.racerCount, "Racers, the player's car included (default: the garage's)")
            ->default_str("");
    command->add_option("--car", cycle.car, "The player's car");
    command->add_option("--cycles", sim.cycles, "Garage -> race -> garage cycles to run");
    command->add_flag("--player-idle", cycle.playerIdle,
                      "Leave the player's car standing on the grid (how far does the field push it?)");
    arguments.timeLimit =
        command
            ->add_option(
                "--time-limit", arguments.timeLimitSeconds,
                "Game seconds in the race scene, countdown included, after which a cycle goes back to the garage")
            ->default_str("");
    arguments.command = command;
}

// The values that need no content to judge; one line naming the first bad one, or empty.
std::string takeSimArguments(const SimArguments& arguments, SimOptions& sim) {
    if (sim.cycles < 1) return fmt::format("sim --cycles: {} is not 1 or more", sim.cycles);
    if (*arguments.laps) sim.cycle.laps = arguments.lapCount;
    if (*arguments.racers) sim.cycle.racers = arguments.racerCount;
    if (*arguments.timeLimit) {
        // A float keeps game time to the frame for any limit below about four days.
        if (!(arguments.timeLimitSeconds > 0.0 && arguments.timeLimitSeconds <= 1e6)) {
            return fmt::format("sim --time-limit: {} is not a number of seconds in (0, 1000000]",
                               arguments.timeLimitSeconds);
        }
        sim.cycle.raceTimeLimitSeconds = static_cast<float>(arguments.timeLimitSeconds);
    }
    return {};
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv) {
    LaunchOptions options;
    CLI::App app{"Slipstream: a car-racing game. Without a command it starts the game.", "slipstream"};
    app.set_version_flag("--version", versionText());
    app.option_defaults()->always_capture_default();

    std::string windowed;
    std::int64_t frames = 0;
    std::string profileDir, culture, contentFile, scene, script, screenshot;
    app.add_flag("--headless", options.headless, "Run without a window or sound device, as fast as possible");
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    app.add_flag("--touch", options.touch, "Show the on-screen touch controls");
    app.add_option("--seed", options.seed, "Seed of the random generator");
    TextOptions texts;
    texts.add(app.add_option("--windowed", windowed, "Start in a window of WIDTHxHEIGHT pixels (e.g. 1280x720)"),
              windowed);
    texts.add(app.add_option("--profile-dir", profileDir, "Directory of the saved progress"), profileDir);
    texts.add(app.add_option("--culture", culture, "Culture of displayed numbers, e.g. de-DE"), culture);
    texts.add(app.add_option("--content", contentFile, "Content file to load instead of the shipped one"), contentFile);
    texts.add(app.add_option("--scene", scene, "Start in this scene"), scene);
    int raceLaps = 0;
    int raceRacers = 0;
    CLI::Option* raceLapsOption =
        app.add_option("--laps", raceLaps, "With a race as --scene: its laps")->default_str("");
    CLI::Option* raceRacersOption =
        app.add_option("--racers", raceRacers, "With a race as --scene: its racers, the player's car included")
            ->default_str("");
    texts.add(app.add_option("--script", script, "Play the scenario script FILE"), script);
    app.add_option("--fps", options.fps, "Frame rate of headless and scripted runs")->check(CLI::Range(1, 1000));
    app.add_option("--frames", frames, "Exit after N frames")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1} << 40));
    texts.add(app.add_option("--screenshot", screenshot, "Write the last drawn frame to FILE (PNG) at exit"),
              screenshot);
    app.add_flag("--stats", options.stats, "Print frame timing as one JSON line at exit");
    app.add_flag("--course-report", options.courseReport,
                 "Print, every frame of a race, the heading to the player's next waypoint, the speed and the distance");

    CLI::App* prefs =
        app.add_subcommand("prefs", "Look at or edit the saved progress: list, get KEY, set KEY TYPE VALUE, erase");
    prefs->prefix_command();  // everything after `prefs` belongs to it, negative numbers included
    CLI::App* content = app.add_subcommand("content", "Work with content files");
    CLI::App* check = content->add_subcommand("check", "Validate a content file (default: the shipped one)");
    std::string checkFile;
    texts.add(check->add_option("FILE", checkFile, "Content file to check"), checkFile, "content check FILE");
    content->require_subcommand(1);
    CLI::App* tool = app.add_subcommand("tool", "Maintenance tools for the game's scenes");
    CLI::App* waypoints = tool->add_subcommand("waypoints", "Set up the waypoints of a race scene and report them");
    std::string toolScene;
    texts.add(waypoints->add_option("SCENE", toolScene, "Race scene, e.g. 0Harbour")->required(), toolScene,
              "tool waypoints SCENE");
    tool->require_subcommand(1);
    SimArguments simArguments;
    addSimCommand(app, options.sim, simArguments);

    if (const std::string empty = texts.firstEmptyAssignment(argc, argv); !empty.empty()) {
        return {std::nullopt, kExitUsage, emptyValue(empty)};
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::CallForVersion&) {
        return {std::nullopt, 0, versionText() + "\n"};
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, kExitUsage,
                fmt::format("slipstream: {} (slipstream --help lists the options)\n",
                            MessageText::excerpt(error.what(), kMaxErrorCharacters))};
    }
    if (const std::string empty = texts.firstEmpty(); !empty.empty()) {
        return {std::nullopt, kExitUsage, emptyValue(empty)};
    }

    if (!windowed.empty() && !parseWindowSize(windowed, options.windowWidth, options.windowHeight)) {
        return {std::nullopt, kExitUsage,
                fmt::format("slipstream: --windowed: '{}' is not WIDTHxHEIGHT with each side {}..{}\n",
                            MessageText::excerpt(windowed), kMinWindowSide, kMaxWindowSide)};
    }
    if (options.headless && (options.fullscreen || !windowed.empty())) {
        return {std::nullopt, kExitUsage, "slipstream: --headless opens no window: drop --windowed/--fullscreen\n"};
    }
    if (options.headless && !screenshot.empty()) {
        return {std::nullopt, kExitUsage, "slipstream: --headless draws no frames: drop --screenshot\n"};
    }
    const auto keep = [](std::string& value, std::optional<std::string>& into) {
        if (!value.empty()) into = std::move(value);
    };
    keep(profileDir, options.profileDir);
    keep(culture, options.culture);
    keep(contentFile, options.contentFile);
    keep(scene, options.scene);
    keep(script, options.script);
    keep(screenshot, options.screenshot);
    if (frames > 0) options.frames = frames;
    if (*raceLapsOption) options.raceLaps = raceLaps;
    if (*raceRacersOption) options.raceRacers = raceRacers;

    if (*prefs) {
        options.command = LaunchOptions::Command::Prefs;
        options.commandArgs = prefs->remaining();
    } else if (*check) {
        options.command = LaunchOptions::Command::ContentCheck;
        if (!checkFile.empty()) options.commandArgs.push_back(checkFile);
    } else if (*simArguments.command) {
        if (const std::string error = takeSimArguments(simArguments, options.sim); !error.empty()) {
            return {std::nullopt, kExitUsage, fmt::format("slipstream: {}\n", error)};
        }
        if (options.script || options.scene || options.raceLaps || options.raceRacers || options.frames ||
            options.screenshot || !windowed.empty() || options.fullscreen) {
            return {std::nullopt, kExitUsage,
                    "slipstream: sim runs its own scenes headless: drop "
                    "--script/--scene/--frames/--screenshot/--windowed/--fullscreen\n"};
        }
        options.command = LaunchOptions::Command::Sim;
        options.headless = true;
        // Every component runs at the frame rate a headless run is given; physics keeps its own step.
        options.sim.cycle.frameSeconds = 1.0f / static_cast<float>(options.fps);
    } else if (*waypoints) {
        // The tool builds the scene as the game would, without a window or sound.
        options.command = LaunchOptions::Command::WaypointTool;
        options.headless = true;
        options.scene = toolScene;
    }
    return {std::move(options), 0, {}};
}

}  // namespace ss
