// The real `slipstream` binary driven by scenario scripts, as the tests and players run it: every
// runner command against the demo scene, the exit codes and messages of bad and failing scripts,
// the touch layout, and (under Xvfb) screenshots of drawn frames.
#include "app/GameScenarioHost.h"
#include "app/ScreenshotKey.h"
#include "platform/text/Culture.h"
#include "platform/video/XvfbDisplay.h"

// The video tests' private X display, shared rather than copied.
#include "platform/video/XvfbDisplay.cpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ss {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kBinary = fs::path(SLIPSTREAM_BINARY_DIR) / "slipstream";
const fs::path kScenarios = fs::path(SLIPSTREAM_SOURCE_DIR) / "tests" / "scenarios";

struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder for one test: the working directory and profile of the game it runs.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "slipstream-scenario-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Runs the game in `folder` with its own profile there, the output caught in files.
ProcessRun slipstream(const TempFolder& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {kBinary.string(), "--profile-dir", (folder.path() / "profile").string()});
    fs::create_directories(folder.path() / "profile");
    const fs::path out = folder.path() / "stdout.txt";
    const fs::path err = folder.path() / "stderr.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(126);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(kBinary.c_str(), argv.data());
        ::_exit(127);
    }
    ProcessRun run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

// The scripts here play the demo scene, whichever scene the game starts in.
ProcessRun demoScript(const TempFolder& folder, const fs::path& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"--scene", "Platform Demo", "--script", script.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return slipstream(folder, std::move(arguments));
}

ProcessRun headlessScript(const TempFolder& folder, const fs::path& script, std::vector<std::string> extra = {}) {
    extra.insert(extra.begin(), {"--headless", "--culture", "en-US"});
    return demoScript(folder, script, std::move(extra));
}

TEST(GameScenarioTest, EveryRunnerCommandPlaysAgainstTheDemoScene) {
    TempFolder folder;
    const ProcessRun run = headlessScript(folder, kScenarios / "platform-demo.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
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
    EXPECT_THAT(run.err, HasSubstr("F12: no screenshot in a headless run"));
}

TEST(GameScenarioTest, OnScreenControlsDriveTheAxesWithTouch) {
    TempFolder folder;
    const ProcessRun run = headlessScript(folder, kScenarios / "touch-controls.script", {"--touch"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "horizontalText: Horizontal: 1\n");
}

// Scripts that load their own scene: the starter car down the Proving Ground's straight with
// nitro, a fully upgraded car, a drive in the free-drive world, a race at the Harbour on the
// autopilot from the grid to the prize, and pausing and restarting a race.
TEST(GameScenarioTest, DrivingScriptsMoveTheCarAsAPlayerWould) {
    const struct {
        const char* script;
        const char* printed;
    } cases[] = {{"proving-ground-drive.script", "Speed Text: 112\n"},
                 {"proving-ground-upgrades.script", "Speed Text: 229\n"},
                 {"free-drive.script", "Speed Text: "},
                 {"race-harbour.script", "finalStanding: Final Standing: "},
                 {"race-pause.script", "timerText: 00:0"}};
    for (const auto& [script, printed] : cases) {
        TempFolder folder;
        const ProcessRun run = headlessScript(folder, kScenarios / script);
        ASSERT_EQ(run.exitCode, 0) << script << ": " << run.err;
        EXPECT_THAT(run.out, HasSubstr(printed)) << script;
    }
}

// Labels read with the culture's separators: "-0,5" is minus a half in German.
TEST(GameScenarioTest, NumbersAreReadWithTheCulturesSeparators) {
    TempFolder folder;
    const fs::path script = folder.path() / "culture.script";
    std::ofstream(script) << "axis Horizontal -0.5\nwait 0.1\nprint horizontalText\nexpect number horizontalText == -0.5\n";
    const ProcessRun run = demoScript(folder, script, {"--headless", "--culture", "de-DE"});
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
    EXPECT_EQ(french.group, "\u202F");
    EXPECT_EQ(french.decimal, ",");
}

// What a script that cannot run, or a command that is not met, gives: the exit code and the
// FILE:LINE message (the failing line is the last one of each script).
struct ScriptCase {
    std::string name;
    std::string script;
    int exitCode;
    std::string message;
};

class ScriptOutcomeTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptOutcomeTest, ExitsWithItsCodeAndSaysWhere) {
    const ScriptCase& c = GetParam();
    TempFolder folder;
    std::ofstream(folder.path() / "case.script") << c.script;
    const ProcessRun run = headlessScript(folder, "case.script");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.message));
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
        ScriptCase{"MissingObject", "click Nowhere\n", 1, "case.script:1: expected to click \"Nowhere\", found no object"},
        ScriptCase{"LabelIsNoButton", "click statusText\n", 1, "found no button or toggle on it"},
        ScriptCase{"UnknownScene", "load Nowhere\n", 1, "case.script:1: expected to load scene \"Nowhere\", found no scene named \"Nowhere\""},
        ScriptCase{"TouchControlsAbsentOnDesktop", "expect active \"Car Input\" yes\n", 1, "case.script:1: "},
        ScriptCase{"ScreenshotWhenHeadless", "screenshot shot.png\n", 1,
                   "case.script:1: expected to write screenshot \"shot.png\", found a headless run, which draws no frames"},
        ScriptCase{"AutopilotWithoutRace", "autopilot on\n", 1, "found no race is running"},
        ScriptCase{"WaitUntilTimesOut", "wait-until text statusText never within 0.5\n", 1, "within 0.5 s"},
        ScriptCase{"FramesAfterQuitting", "click Button_Quit\nwait 1\n", 1, "case.script:2: expected the game to keep running, found the game has quit"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

TEST(GameScenarioTest, AMissingScriptFileIsMalformed) {
    TempFolder folder;
    const ProcessRun run = slipstream(folder, {"--headless", "--script", "no-such.script"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("no-such.script"));
}

TEST(GameScenarioTest, ScreenshotsInTheSameSecondKeepEachOther) {
    TempFolder folder;
    const auto when = std::chrono::system_clock::now();
    const fs::path first = ScreenshotKey::freeFileName(folder.path(), when);
    EXPECT_THAT(first.filename().string(), ::testing::MatchesRegex("slipstream-[0-9]{8}-[0-9]{6}\\.png"));
    std::ofstream(first) << "taken";
    const fs::path second = ScreenshotKey::freeFileName(folder.path(), when);
    EXPECT_EQ(second.filename().string(), first.stem().string() + "-2.png");
}

// --- Drawn frames, under an X display ---

int distinctColours(const fs::path& png) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    if (!pixels) return 0;
    std::set<std::uint32_t> colours;
    const auto* words = reinterpret_cast<const std::uint32_t*>(pixels);
    for (int i = 0; i < width * height; i += 7) colours.insert(words[i]);
    stbi_image_free(pixels);
    return static_cast<int>(colours.size());
}

class DrawnFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_ = new test::XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!display_->available()) GTEST_SKIP() << display_->error();
    }

    static test::XvfbDisplay* display_;
};

test::XvfbDisplay* DrawnFrameTest::display_ = nullptr;

TEST_F(DrawnFrameTest, TheDemoSceneDrawsANonBlankScreenshot) {
    TempFolder folder;
    const fs::path shot = folder.path() / "demo.png";
    const ProcessRun run = slipstream(folder, {"--scene", "Platform Demo", "--screenshot", shot.string(), "--frames", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(distinctColours(shot), 50) << "sky, ground, the lit ring and the panels each add colours";
}

TEST_F(DrawnFrameTest, AScriptInAWindowWritesItsScreenshot) {
    TempFolder folder;
    const ProcessRun run = demoScript(folder, kScenarios / "screenshot.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GE(distinctColours(folder.path() / "scripted-shot.png"), 50);
}

TEST_F(DrawnFrameTest, F12SavesTheFrameInTheProfile) {
    TempFolder folder;
    std::ofstream(folder.path() / "f12.script") << "wait 0.2\ntap f12\nwait 0.1\n";
    const ProcessRun run = demoScript(folder, "f12.script");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(folder.path() / "profile" / "screenshots")) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_GE(distinctColours(shots.front()), 50);
    EXPECT_THAT(run.err, HasSubstr("Screenshot saved to " + shots.front().string()));
}

}  // namespace
}  // namespace ss
