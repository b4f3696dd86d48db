// The real `slipstream` binary driven by scenario scripts, as the tests and players run it: every
// runner command against the demo scene, the exit codes and messages of bad and failing scripts,
// the touch layout, and (under Xvfb) screenshots of drawn frames.
#include "app/GameScenarioHost.h"
#include "app/ScreenshotKey.h"
#include "platform/text/Culture.h"
#include "support/GameProcess.h"
#include "support/PngFile.h"
#include "support/XDisplayTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace ss {
namespace {

namespace fs = std::filesystem;
using test::GameProcess;
using ::testing::HasSubstr;
using ProcessRun = GameProcess::Run;

// The scripts here play the demo scene, whichever scene the game starts in.
ProcessRun demoScript(const GameProcess& game, const fs::path& script, std::vector<std::string> extra = {}) {
    // The fixed options come first and extra follows, so a caller adds options without repeating
    // these. A relative script path works for a file placed in game.folder(), as the script
    // outcome tests do with "case.script".
    std::vector<std::string> arguments{"--scene", "Platform Demo", "--script", script.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return game.run(std::move(arguments));
}

ProcessRun headlessScript(const GameProcess& game, const fs::path& script, std::vector<std::string> extra = {}) {
    // Put in front of the caller's options, giving for example --headless --culture en-US --touch.
    // The culture is fixed because labels are written and read with its separators, and the
    // expected texts are the English ones.
    extra.insert(extra.begin(), {"--headless", "--culture", "en-US"});
    return demoScript(game, script, std::move(extra));
}

TEST(GameScenarioTest, EveryRunnerCommandPlaysAgainstTheDemoScene) {
    GameProcess game;
    const ProcessRun run = headlessScript(game, GameProcess::scenario("platform-demo.script"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Compares the whole output, so an extra or reordered line fails as well. Each print gives one
    // line: the line breaks inside statusText come out as a backslash and an n, and a name with no
    // value gives "absent".
    EXPECT_EQ(run.out,
              "Platform Demo\n"
              "statusText: Turning speed: 30\u00B0/s\\nParticles: on\\nColour: Coral\n"
              "turnSpeedSlider: 120\n"
              "particlesToggle: off\n"
              "verticalText: Vertical: -0.5\n"
              "Demo Count: 3\n"
              "Demo Speed: 2.5\n"
              "Demo Name: Ring and fountain\n"
              "Never Written: absent\n");
    // Pressing F12 without drawn frames is only reported and the exit code stays 0, whereas the
    // screenshot command of a script fails with 1 in the same situation.
    EXPECT_THAT(run.err, HasSubstr("F12: no screenshot in a headless run"));
}

// --stats ends the output with one JSON line of frame timings, whether frames were counted by
// --frames or played by a script.
TEST(GameScenarioTest, StatsEndTheRunWithOneLineOfFrameTimings) {
    const std::regex statsLine(
        R"(\{"frames": (\d+), "simulateMs": \{"p50": ([0-9.]+), "p99": ([0-9.]+)\}, )"
        R"("drawMs": \{"p50": [0-9.]+, "p99": [0-9.]+\}, "frameMs": \{"p50": [0-9.]+, "p99": [0-9.]+\}, )"
        R"("startupMs": ([0-9.]+)\}\n$)");
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int frames;  // 0: any number above zero
    };
    const std::vector<Case> cases{
        {"--frames", {"--headless", "--scene", "Platform Demo", "--frames", "25", "--stats"}, 25},
        {"--script", {"--stats"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameProcess game;
        const ProcessRun run = c.frames != 0
                                   ? game.run(c.arguments)
                                   : headlessScript(game, GameProcess::scenario("platform-demo.script"), c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::size_t lastLine = run.out.rfind('\n', run.out.size() - 2);
        const std::string last = run.out.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(last, match, statsLine)) << last;
        if (c.frames != 0) {
            EXPECT_EQ(std::stoi(match[1]), c.frames);
        }
        EXPECT_GT(std::stoi(match[1]), 0);
        EXPECT_LE(std::stod(match[2]), std::stod(match[3])) << "the median above the 99th percentile";
        EXPECT_GT(std::stod(match[4]), 0.0);
    }
}

TEST(GameScenarioTest, OnScreenControlsDriveTheAxesWithTouch) {
    GameProcess game;
    // --touch is what brings the controls: without it, the case TouchControlsAbsentOnDesktop below
    // requires that "Car Input" is not found active.
    const ProcessRun run = headlessScript(game, GameProcess::scenario("touch-controls.script"), {"--touch"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "horizontalText: Horizontal: 1\n");
}

// Scripts that load their own scene: the starter car down the Proving Ground's straight with
// nitro, a fully upgraded car, a drive in the free-drive world, a race at the Harbour on the
// autopilot from the grid to the prize, and pausing and restarting a race.
TEST(GameScenarioTest, DrivingScriptsMoveTheCarAsAPlayerWould) {
    const struct {
        const char* script;
        // A whole line where the value is repeatable, with its newline so that 112 does not accept
        // 1120. Elsewhere only the start: "timerText: 00:0" accepts 00:07 but not 00:12, and the
        // final standing leaves the place open.
        const char* printed;
    } cases[] = {{"proving-ground-drive.script", "Speed Text: 112\n"},
                 {"proving-ground-upgrades.script", "Speed Text: 229\n"},
                 {"free-drive.script", "Speed Text: "},
                 {"race-harbour.script", "finalStanding: Final Standing: "},
                 {"race-pause.script", "timerText: 00:0"}};
    for (const auto& [script, printed] : cases) {
        GameProcess game;
        const ProcessRun run = headlessScript(game, GameProcess::scenario(script));
        // An expectation inside the script that is not met ends the run with 1, so this covers
        // more than the printed line. A failure also ends the loop, and the later scripts are not
        // played.
        ASSERT_EQ(run.exitCode, 0) << script << ": " << run.err;
        EXPECT_THAT(run.out, HasSubstr(printed)) << script;
    }
}

// Labels read with the culture's separators: "-0,5" is minus a half in German.
TEST(GameScenarioTest, NumbersAreReadWithTheCulturesSeparators) {
    GameProcess game;
    const fs::path script = game.folder() / "culture.script";
    std::ofstream(script)
        << "axis Horizontal -0.5\nwait 0.1\nprint horizontalText\nexpect number horizontalText == -0.5\n";
    const ProcessRun run = demoScript(game, script, {"--headless", "--culture", "de-DE"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "horizontalText: Horizontal: -0,5\n");
}

TEST(GameScenarioTest, SeparatorsComeFromHowTheCultureWritesNumbers) {
    const LabelNumber::Separators english = GameScenarioHost::separatorsOf(Culture::fromName("en-US"));
    EXPECT_EQ(english.group, ",");
    EXPECT_EQ(english.decimal, ".");
    const LabelNumber::Separators german = GameScenarioHost::separatorsOf(Culture::fromName("de-DE"));
    EXPECT_EQ(german.group, ".");
    EXPECT_EQ(german.decimal, ",");
    const LabelNumber::Separators french = GameScenarioHost::separatorsOf(Culture::fromName("fr-FR"));
    // French groups digits with a narrow no-break space, three bytes in UTF-8, so a separator
    // cannot be held in a single char.
    EXPECT_EQ(french.group, "\u202F");
    EXPECT_EQ(french.decimal, ",");
}

// What a script that cannot run, or a command that is not met, gives: the exit code and the
// FILE:LINE message (the failing line is the last one of each script).
struct ScriptCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    std::string name;
    std::string script;
    // 2 when the script cannot be read as commands, 1 when it can but a command is not met while
    // it plays.
    int exitCode;
    std::string message;
};

class ScriptOutcomeTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptOutcomeTest, ExitsWithItsCodeAndSaysWhere) {
    const ScriptCase& c = GetParam();
    GameProcess game;
    std::ofstream(game.folder() / "case.script") << c.script;
    const ProcessRun run = headlessScript(game, "case.script");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    // MalformedStopsEverything depends on this: its first line is a valid print, yet the bad
    // second line must be found before anything is played.
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    BadScripts, ScriptOutcomeTest,
    ::testing::Values(
        ScriptCase{"UnknownCommand", "frobnicate now\n", 2, "case.script:1: "},
        ScriptCase{"KeyTheInputLayerDoesNotKnow", "# keys are SDL's names\ntap hyperspace\n", 2, "case.script:2: "},
        ScriptCase{"MissingArgument", "wait\n", 2, "case.script:1: "},
        ScriptCase{"MalformedStopsEverything", "print statusText\nexpect\n", 2, "case.script:2: "},
        ScriptCase{"WrongScene", "expect scene Garage\n", 1,
                   "case.script:1: expected scene \"Garage\", found scene \"Platform Demo\""},
        ScriptCase{"MissingObject", "click Nowhere\n", 1,
                   "case.script:1: expected to click \"Nowhere\", found no object"},
        ScriptCase{"LabelIsNoButton", "click statusText\n", 1, "found no button or toggle on it"},
        ScriptCase{"UnknownScene", "load Nowhere\n", 1,
                   "case.script:1: expected to load scene \"Nowhere\", found no scene named \"Nowhere\""},
        ScriptCase{"TouchControlsAbsentOnDesktop", "expect active \"Car Input\" yes\n", 1, "case.script:1: "},
        ScriptCase{
            "ScreenshotWhenHeadless", "screenshot shot.png\n", 1,
            "case.script:1: expected to write screenshot \"shot.png\", found a headless run, which draws no frames"},
        ScriptCase{"AutopilotWithoutRace", "autopilot on\n", 1, "found no race is running"},
        ScriptCase{"WaitUntilTimesOut", "wait-until text statusText never within 0.5\n", 1, "within 0.5 s"},
        ScriptCase{"FramesAfterQuitting", "click Button_Quit\nwait 1\n", 1,
                   "case.script:2: expected the game to keep running, found the game has quit"},
        // The quit question's backdrop lies over the main menu: its Settings button is out of reach.
        ScriptCase{"ClickUnderADialog", "load Garage\nwait 0.1\nclick Button_QuitGame\nclick Button_Settings\n", 1,
                   "case.script:4: expected to click \"Button_Settings\", found it under \"quitConfirmWindow\""},
        ScriptCase{"GamepadButtonTheInputLayerDoesNotKnow", "tap-pad turbo\n", 2,
                   "case.script:1: column 9: unknown gamepad button name \"turbo\""}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST(GameScenarioTest, AMissingScriptFileIsMalformed) {
    GameProcess game;
    const ProcessRun run = game.run({"--headless", "--script", "no-such.script"});
    // An unreadable script counts as malformed, not as an expectation that failed, which would
    // give 1.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("no-such.script"));
}

TEST(GameScenarioTest, ScreenshotsInTheSameSecondKeepEachOther) {
    GameProcess game;
    // Taken once, so both names are made for the same second however long the calls take.
    const auto when = std::chrono::system_clock::now();
    const fs::path first = ScreenshotKey::freeFileName(game.folder(), when);
    EXPECT_THAT(first.filename().string(), ::testing::MatchesRegex("slipstream-[0-9]{8}-[0-9]{6}\\.png"));
    // The file has to be there for the second call to find the name taken.
    std::ofstream(first) << "taken";
    const fs::path second = ScreenshotKey::freeFileName(game.folder(), when);
    // X.png is followed by X-2.png, so the earlier picture is not overwritten.
    EXPECT_EQ(second.filename().string(), first.stem().string() + "-2.png");
}

// --- Drawn frames, under an X display ---

int distinctColours(const fs::path& file) {
    const test::PngFile png = test::PngFile::read(file);
    std::set<std::uint32_t> colours;
    // Sampling each seventh pixel is cheaper and can only miss colours, so the result is a lower
    // bound, which suits the "at least 50" checks. A frame of one colour gives 1.
    for (std::size_t i = 0; i < png.pixelCount(); i += 7) colours.insert(png.pixel(i));
    return static_cast<int>(colours.size());
}

// A screenshot in blocks of 16 x 16 pixels, each the mean colour of its block: what the eye takes
// from a frame, without the single pixels that an edge or a far fogged silhouette changes.
struct Blocks {
    static constexpr int kSize = 16;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> rgb;

    static Blocks of(const test::PngFile& png) {
        Blocks made{png.width / kSize, png.height / kSize, {}};
        made.rgb.resize(static_cast<std::size_t>(made.columns * made.rows * 3));
        for (int row = 0; row < made.rows; ++row) {
            for (int column = 0; column < made.columns; ++column) {
                for (int channel = 0; channel < 3; ++channel) {
                    int sum = 0;
                    for (int y = row * kSize; y < (row + 1) * kSize; ++y) {
                        for (int x = column * kSize; x < (column + 1) * kSize; ++x)
                            sum += png.rgba[static_cast<std::size_t>((y * png.width + x) * 4 + channel)];
                    }
                    made.rgb[static_cast<std::size_t>((row * made.columns + column) * 3 + channel)] =
                        static_cast<std::uint8_t>(sum / (kSize * kSize));
                }
            }
        }
        return made;
    }
    // Binary PPM: "P6 columns rows 255", then the bytes.
    static Blocks read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        int maximum = 0;
        Blocks made;
        in >> magic >> made.columns >> made.rows >> maximum;
        in.get();
        made.rgb.resize(static_cast<std::size_t>(std::max(0, made.columns * made.rows * 3)));
        in.read(reinterpret_cast<char*>(made.rgb.data()), static_cast<std::streamsize>(made.rgb.size()));
        return in && magic == "P6" ? made : Blocks{};
    }
    void write(const fs::path& file) const {
        std::ofstream out(file, std::ios::binary);
        out << "P6 " << columns << ' ' << rows << " 255\n";
        out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    }
    // Blocks whose colour moved by more than `by` in any channel.
    std::size_t differing(const Blocks& other, int by) const {
        std::size_t count = 0;
        for (std::size_t block = 0; block + 2 < rgb.size(); block += 3) {
            for (std::size_t channel = 0; channel < 3; ++channel) {
                if (std::abs(rgb[block + channel] - other.rgb[block + channel]) > by) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    }
};

class DrawnFrameTest : public test::XDisplayTest {};

TEST_F(DrawnFrameTest, TheDemoSceneDrawsANonBlankScreenshot) {
    GameProcess game;
    const fs::path shot = game.folder() / "demo.png";
    // No --headless here, as frames must be drawn. --frames ends the run, which has no script to
    // end it.
    const ProcessRun run = game.run({"--scene", "Platform Demo", "--screenshot", shot.string(), "--frames", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(distinctColours(shot), 50) << "sky, ground, the lit ring and the panels each add colours";
}

TEST_F(DrawnFrameTest, AScriptInAWindowWritesItsScreenshot) {
    GameProcess game;
    const ProcessRun run = demoScript(game, GameProcess::scenario("screenshot.script"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(distinctColours(game.folder() / "scripted-shot.png"), 50);
}

TEST_F(DrawnFrameTest, F12SavesTheFrameInTheProfile) {
    GameProcess game;
    std::ofstream(game.folder() / "f12.script") << "wait 0.2\ntap f12\nwait 0.1\n";
    const ProcessRun run = demoScript(game, "f12.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(game.folder() / "profile" / "screenshots"))
        shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GE(distinctColours(shots.front()), 50);
    EXPECT_THAT(run.err, HasSubstr("Screenshot saved to " + shots.front().string()));
}

// The neon glow a player pays for lights the showroom round the car: the garage's preview at full
// magenta against the same view with the dark (unbought) glow, in a 1280 x 720 window.
TEST_F(DrawnFrameTest, TheNeonGlowLightsAWidePatchOfTheShowroomRoundTheCar) {
    const auto shoot = [](const GameProcess& game, int level) {
        std::ofstream(game.folder() / "glow.script")
            << "click Button_Play\nclick Button_Glow\nslider redGlowSlider " << level
            << "\nslider greenGlowSlider 0\nslider blueGlowSlider " << level << "\nwait 1\nscreenshot glow.png\n";
        const ProcessRun run = game.run({"--windowed", "1280x720", "--seed", "1", "--script", "glow.script"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return test::PngFile::read(game.folder() / "glow.png");
    };
    const GameProcess darkGame, litGame;
    const test::PngFile dark = shoot(darkGame, 0);
    const test::PngFile lit = shoot(litGame, 1);
    ASSERT_FALSE(dark.empty());
    ASSERT_EQ(lit.rgba.size(), dark.rgba.size());
    std::size_t glowing = 0;  // pixels whose red and blue rose by 20 levels on average
    for (std::size_t i = 0; i + 3 < lit.rgba.size(); i += 4) {
        const int gain = (lit.rgba[i] - dark.rgba[i] + lit.rgba[i + 2] - dark.rgba[i + 2]) / 2;
        if (gain >= 20) ++glowing;
    }
    EXPECT_GE(glowing, 20000u) << "the glow lights " << glowing << " pixels of 921,600";
}

// What the drawing work leaves out (culling, levels of detail) must not show: the Harbour's grid
// and Coast Town's street look as they did when everything was drawn. The references are the
// block pictures of those frames; SLIPSTREAM_WRITE_REFERENCES=1 writes them afresh (look at the
// screenshots first).
TEST_F(DrawnFrameTest, ARaceAndFreeDriveLookAsTheyDid) {
    GameProcess game;
    const ProcessRun run = game.run(
        {"--windowed", "1280x720", "--script", GameProcess::scenario("race-and-free-drive-look.script").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path references = fs::path(SLIPSTREAM_SOURCE_DIR) / "tests" / "app" / "references";
    for (const char* view : {"race", "free-drive"}) {
        const test::PngFile shot = test::PngFile::read(game.folder() / (std::string(view) + ".png"));
        ASSERT_EQ(shot.width, 1280) << view;
        const Blocks drawn = Blocks::of(shot);
        const fs::path reference = references / (std::string(view) + ".ppm");
        if (std::getenv("SLIPSTREAM_WRITE_REFERENCES")) drawn.write(reference);
        const Blocks expected = Blocks::read(reference);
        ASSERT_EQ(expected.rgb.size(), drawn.rgb.size()) << reference;
        // Moving traffic and a slightly different moment may change a few blocks, never a stretch of the view.
        EXPECT_LE(drawn.differing(expected, 24), drawn.rgb.size() / 3 / 100) << view;
    }
}

}  // namespace
}  // namespace ss
