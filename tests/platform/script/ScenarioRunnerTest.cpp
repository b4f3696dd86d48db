/*
 * Runs short scripts through the parser and the runner against a fake host, then compares the exit
 * code, the text on both streams and what the host recorded. The table tests hand a RunCase to
 * runScript, which parses the text under a fixed file name, so expected messages can be written
 * out in full. The later tests call runScript or build a runner themselves, and look at the host's
 * event list, its frame lengths or its scene. A host keeps its state between commands, so each
 * test makes a new one and sets it up before the run.
 */
#include "platform/script/FakeScenarioHost.h"
#include "platform/script/ScenarioRunner.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptPattern.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ss {
namespace {

using test::FakeObject;
using test::FakeScenarioHost;
using Exit = ScenarioRunner::Exit;

// A host with one of each kind of object the runner tells apart.
void typicalScene(FakeScenarioHost& host) {
    host.add({.name = "Speed Text", .label = "119"});
    // The number conditions read this label as 1200: the dollar sign is skipped and the comma
    // taken as a group separator.
    host.add({.name = "currencyText", .label = "$1,200"});
    // Holds two numbers, of which the first counts: "expect number playerLapText < 3" passes
    // because it reads 2.
    host.add({.name = "playerLapText", .label = "Lap 2/3"});
    host.add({.name = "Race Text", .label = "GO!"});
    // The line break must come out as a backslash and an n, in print output as well as in failure
    // messages, so that each stays on one line.
    host.add({.name = "Board", .label = "1st\n2nd"});
    host.add({.name = "redSlider", .slider = 0.25f});
    host.add({.name = "audioToggle", .toggle = true});
    host.add({.name = "Button_Play", .clickable = true});
    host.add({.name = "Nitro Button", .pressable = true});
    // Inactive objects are still found by name, so a click here reports "inactive", not "found no
    // object named".
    host.add({.name = "carConfirmWindow", .active = false});
    // Inactive but with a label: "expect text" refuses it, while "print" still shows "secret".
    host.add({.name = "Hidden Label", .active = false, .label = "secret"});
    // Active with no label, widget or button, so it provokes the "without a ..." messages.
    host.add({.name = "Panel"});
    // The C++ type assigned here is the type the pref is stored as, and the messages name it: "int
    // 3", "float 0.3", "string "OFF"".
    host.prefs["Currency"] = 3;
    // Expected to print as 0.3 and to equal 0.3 within the float tolerance, while 0.3002 must
    // already count as different.
    host.prefs["Red0"] = 0.30000001f;
    host.prefs["Audio"] = std::string("OFF");
}

// One row of the table: a script, the host it runs on and everything the run must leave behind.
struct RunCase {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // nothing but letters, digits and underscores.
    std::string name;
    std::string script;
    // A plain function pointer, so a lambda given here must not capture anything.
    void (*setup)(FakeScenarioHost&);
    Exit exit;
    std::string errors;  // exactly what the runner writes to the error stream
    // A row that leaves this out still checks the stream: the run must then print nothing.
    std::string out = "";
};

// Copies of both streams' text, taken after the run, because the streams themselves end with
// runScript.
struct RunOutcome {
    Exit exit;
    std::string out;
    std::string errors;
};

// Parses and runs the text in one step. A malformed text goes to the runner as well, which reports
// its errors and returns Exit::Malformed. At the default 60 frames per second a wait of 1 second
// is 60 frames.
RunOutcome runScript(FakeScenarioHost& host, const std::string& text, double fps = 60.0) {
    std::ostringstream out;
    std::ostringstream errors;
    Log log;
    // Keeps log lines out of the test output; the messages under test go to the error stream
    // instead.
    log.setLevel(Log::Level::Silent);
    ScenarioRunner runner(host, {.fps = fps, .separators = {}}, out, errors, log);
    const Exit exit = runner.run(ScriptParser().parse(text, "test.script"));
    return {exit, out.str(), errors.str()};
}

// One fixture serves two tables, Scripts and HostileLabels, so a change to its test body applies
// to both.
class ScenarioRunnerCases : public testing::TestWithParam<RunCase> {};

// Compares whole strings rather than parts, so a reworded message, a missing line end or an extra
// line fails the case.
TEST_P(ScenarioRunnerCases, ExitCodeAndMessages) {
    FakeScenarioHost host;
    // Must come before the run, since the script's first line may already look up an object or the
    // focus.
    GetParam().setup(host);
    const RunOutcome run = runScript(host, GetParam().script);
    // Cast to int so that a mismatch prints two numbers instead of the raw bytes of an enum class.
    EXPECT_EQ(static_cast<int>(run.exit), static_cast<int>(GetParam().exit));
    EXPECT_EQ(run.errors, GetParam().errors);
    EXPECT_EQ(run.out, GetParam().out);
}

// Every failing case fails on line 2, after a command that passes.
std::string second(const std::string& line) { return "expect scene \"Platform Demo\"\n" + line + "\n"; }
// Pairs with second(): the 2 is the line where second() puts the command under test, so the two
// must change together.
std::string failure(const std::string& message) { return "test.script:2: " + message + "\n"; }

// The first two rows pass from end to end; most others fail on one command and pin down its
// message. Patterns are escaped twice: "\\\\d" here is \\d in the script, and the lexer turns that
// into \d. In ActionsAndPrints the toggle is set off and then clicked, which flips it back on,
// hence the value 1. GameQuits needs 60 frames for its wait but the host quits after 10. The
// Malformed row shows that both bad lines are reported, not just the first.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScenarioRunnerCases,
    testing::Values(
        RunCase{"EveryConditionMet",
                "expect text \"Speed Text\" 119\n"
                "expect text~ playerLapText \"Lap \\\\d/3\"\n"
                "expect number currencyText == 1200\n"
                "expect number playerLapText < 3\n"
                "expect value redSlider == 0.25\n"
                "expect value audioToggle == 1\n"
                "expect active Panel yes\n"
                "expect active carConfirmWindow no\n"
                "expect active \"Car Input\" no\n"
                "expect pref Currency int 3\n"
                "expect pref Red0 float == 0.3\n"
                "expect pref Audio string != ON\n"
                "expect pref Quality absent\n",
                typicalScene, Exit::Passed, ""},
        RunCase{"ActionsAndPrints",
                "click Button_Play\npress \"Nitro Button\"\nrelease \"Nitro Button\"\n"
                "slider redSlider 0.3\nexpect value redSlider == 0.3\n"
                "toggle audioToggle off\nclick audioToggle\nexpect value audioToggle == 1\n"
                "set-pref Quality int 2\nexpect pref Quality int 2\n"
                "print Board\nprint \"Hidden Label\"\nprint redSlider\nprint audioToggle\nprint Panel\n"
                "print carConfirmWindow\nprint-pref Currency int\nprint-pref Quality int\nprint-pref Red0 int\n"
                "print-pref Missing string\nprint-scene\n",
                typicalScene, Exit::Passed, "",
                "Board: 1st\\n2nd\nHidden Label: secret\nredSlider: 0.3\naudioToggle: on\nPanel: active\n"
                "carConfirmWindow: inactive\nCurrency: 3\nQuality: 2\nRed0: 0.3 (stored as float)\n"
                "Missing: absent\nPlatform Demo\n"},
        RunCase{"SceneMismatch", second("expect scene Garage"), typicalScene, Exit::Failed,
                failure("expected scene \"Garage\", found scene \"Platform Demo\"")},
        RunCase{"ActiveMissing", second("expect active Ghost yes"), typicalScene, Exit::Failed,
                failure("expected \"Ghost\" active, found no object named \"Ghost\"")},
        RunCase{"ActiveButInactive", second("expect active carConfirmWindow yes"), typicalScene, Exit::Failed,
                failure("expected \"carConfirmWindow\" active, found \"carConfirmWindow\" inactive")},
        RunCase{"InactiveButActive", second("expect active Panel no"), typicalScene, Exit::Failed,
                failure("expected no active \"Panel\", found \"Panel\" active")},
        RunCase{"TextMismatch", second("expect text \"Speed Text\" 120"), typicalScene, Exit::Failed,
                failure("expected \"Speed Text\" to show \"120\", found \"119\"")},
        RunCase{"TextOfInactiveLabel", second("expect text \"Hidden Label\" secret"), typicalScene, Exit::Failed,
                failure("expected \"Hidden Label\" to show \"secret\", found \"Hidden Label\" inactive")},
        RunCase{"TextWithoutLabel", second("expect text Panel x"), typicalScene, Exit::Failed,
                failure("expected \"Panel\" to show \"x\", found \"Panel\" without a text label")},
        RunCase{"RegexMatchesWholeText", second("expect text~ playerLapText \"Lap \\\\d\""), typicalScene, Exit::Failed,
                failure("expected \"playerLapText\" to match \"Lap \\\\d\", found \"Lap 2/3\"")},
        RunCase{"LineBreaksInMessages", second("expect text Board 1st"), typicalScene, Exit::Failed,
                failure("expected \"Board\" to show \"1st\", found \"1st\\n2nd\"")},
        RunCase{"NumberMismatch", second("expect number currencyText < 1000"), typicalScene, Exit::Failed,
                failure("expected the number in \"currencyText\" < 1000, found 1200 in \"$1,200\"")},
        RunCase{"NoNumber", second("expect number \"Race Text\" >= 0"), typicalScene, Exit::Failed,
                failure("expected the number in \"Race Text\" >= 0, found no number in \"GO!\"")},
        RunCase{"ValueMismatch", second("expect value redSlider > 0.5"), typicalScene, Exit::Failed,
                failure("expected the value of \"redSlider\" > 0.5, found 0.25")},
        RunCase{"ValueWithoutWidget", second("expect value \"Speed Text\" == 1"), typicalScene, Exit::Failed,
                failure("expected the value of \"Speed Text\" == 1, found \"Speed Text\" without a slider or toggle")},
        RunCase{"PrefAbsent", second("expect pref Quality int 0"), typicalScene, Exit::Failed,
                failure("expected pref \"Quality\" int == 0, found absent")},
        RunCase{"PrefOtherType", second("expect pref Red0 int 0"), typicalScene, Exit::Failed,
                failure("expected pref \"Red0\" int == 0, found float 0.3")},
        RunCase{"PrefIntMismatch", second("expect pref Currency int >= 100"), typicalScene, Exit::Failed,
                failure("expected pref \"Currency\" int >= 100, found int 3")},
        RunCase{"PrefFloatOutsideTolerance", second("expect pref Red0 float 0.3002"), typicalScene, Exit::Failed,
                failure("expected pref \"Red0\" float == 0.3002, found float 0.3")},
        RunCase{"PrefStringMismatch", second("expect pref Audio string ON"), typicalScene, Exit::Failed,
                failure("expected pref \"Audio\" string == \"ON\", found string \"OFF\"")},
        RunCase{"PrefNotAbsent", second("expect pref Currency absent"), typicalScene, Exit::Failed,
                failure("expected pref \"Currency\" absent, found int 3")},
        RunCase{"ClickMissing", second("click Play"), typicalScene, Exit::Failed,
                failure("expected to click \"Play\", found no object named \"Play\"")},
        RunCase{"ClickInactive", second("click carConfirmWindow"), typicalScene, Exit::Failed,
                failure("expected to click \"carConfirmWindow\", found \"carConfirmWindow\" inactive")},
        RunCase{"ClickWithoutButton", second("click Panel"), typicalScene, Exit::Failed,
                failure("expected to click \"Panel\", found \"Panel\" without a button or toggle")},
        RunCase{"PressWithoutTrigger", second("press Panel"), typicalScene, Exit::Failed,
                failure("expected to press \"Panel\", found \"Panel\" without pointer events")},
        RunCase{"ReleaseMissing", second("release Ghost"), typicalScene, Exit::Failed,
                failure("expected to release \"Ghost\", found no object named \"Ghost\"")},
        RunCase{"SliderWithoutSlider", second("slider Panel 1"), typicalScene, Exit::Failed,
                failure("expected to set slider \"Panel\" to 1, found \"Panel\" without a slider")},
        RunCase{"ToggleWithoutToggle", second("toggle Panel on"), typicalScene, Exit::Failed,
                failure("expected to switch toggle \"Panel\" on, found \"Panel\" without a toggle")},
        RunCase{"UnknownScene", second("load Garrage"), typicalScene, Exit::Failed,
                failure("expected to load scene \"Garrage\", found no scene named \"Garrage\"")},
        RunCase{"UnknownKey", second("key f13 down"), typicalScene, Exit::Failed,
                failure("expected key \"f13\" down, found no key named \"f13\"")},
        RunCase{"UnknownTapKey", second("tap f13"), typicalScene, Exit::Failed,
                failure("expected to tap key \"f13\", found no key named \"f13\"")},
        RunCase{"AutopilotOutsideRace", second("autopilot on"), typicalScene, Exit::Failed,
                failure("expected to switch the autopilot on, found no player's car in scene \"Platform Demo\"")},
        RunCase{"ScreenshotHeadless", second("screenshot shot.png"), typicalScene, Exit::Failed,
                failure("expected to write screenshot \"shot.png\", found a headless run, which draws no frames")},
        RunCase{"PrintMissing", second("print Ghost"), typicalScene, Exit::Failed,
                failure("expected to print \"Ghost\", found no object named \"Ghost\"")},
        RunCase{"FocusWhereExpected", "expect focus Button_Play\n",
                [](FakeScenarioHost& host) { host.focused = "Button_Play"; }, Exit::Passed, ""},
        RunCase{"NoFocusWhereNoneExpected", "expect focus none\n", typicalScene, Exit::Passed, ""},
        RunCase{"FocusElsewhere", second("expect focus Play"),
                [](FakeScenarioHost& host) { host.focused = "Button_Play"; }, Exit::Failed,
                failure("expected the focus on \"Play\", found the focus on \"Button_Play\"")},
        RunCase{"FocusNotShown", second("expect focus Button_Play"), typicalScene, Exit::Failed,
                failure("expected the focus on \"Button_Play\", found no focus shown")},
        RunCase{"FocusWhereNoneExpected", second("expect focus none"),
                [](FakeScenarioHost& host) { host.focused = "Button_Play"; }, Exit::Failed,
                failure("expected no focus shown, found the focus on \"Button_Play\"")},
        RunCase{"GameQuits", second("wait 1"), [](FakeScenarioHost& host) { host.framesUntilQuit = 10; }, Exit::Failed,
                failure("expected the game to keep running, found the game has quit")},
        RunCase{
            "Malformed", "wait 1\nwait x\nclick\n", typicalScene, Exit::Malformed,
            "test.script:2: column 6: SECONDS must be a number such as 2 or -0.5, found \"x\" (usage: wait SECONDS)\n"
            "test.script:3: missing OBJECT (usage: click OBJECT)\n"}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// Labels a hostile content file can make: a 20,000-character car name crashed std::regex's
// backtracking matcher; terminal escapes in a name reached the terminal raw.
void hostileNames(FakeScenarioHost& host) {
    // Well above the 4096 bytes a pattern is matched against, so the runner must refuse it before
    // the regex matcher sees it.
    host.add({.name = "carNameText", .label = std::string(20'000, 'S')});
    // Exactly at the limit, which still has to match; one more character would be refused.
    host.add({.name = "longestName", .label = std::string(ScriptPattern::kMaxTextLength, 'T')});
    // Starts with a real escape byte. The C++ hex escape ends at the bracket, which is no hex
    // digit.
    host.add({.name = "escapeName", .label = "\x1b[2JRed"});
}

// The pattern (S|T)* fits both long labels, so length alone separates the pass from the failure.
// The last row expects the escape byte as the four characters \x1b, which a terminal shows as text
// instead of obeying.
INSTANTIATE_TEST_SUITE_P(
    HostileLabels, ScenarioRunnerCases,
    testing::Values(
        RunCase{"LongestLabelMatches", "expect text~ longestName \"(S|T)*\"\n", hostileNames, Exit::Passed, ""},
        RunCase{"LabelTooLongToMatch", second("expect text~ carNameText \"(S|T)*\""), hostileNames, Exit::Failed,
                failure("expected \"carNameText\" to match \"(S|T)*\", found a text of 20000 bytes, more than the 4096 "
                        "a pattern is matched against")},
        RunCase{"ControlBytesEscaped", second("expect text escapeName Red"), hostileNames, Exit::Failed,
                failure("expected \"escapeName\" to show \"Red\", found \"\\x1b[2JRed\"")}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(ScenarioRunnerTest, MalformedScriptRunsNothing) {
    FakeScenarioHost host;
    EXPECT_EQ(runScript(host, "load Garage\nwait 1\nwait-until\n").exit, Exit::Malformed);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(host.scene, "Platform Demo");
}

TEST(ScenarioRunnerTest, StopsAtFirstFailureAndNamesItsLine) {
    FakeScenarioHost host;
    const RunOutcome run = runScript(host, "# start\n\nexpect scene Garage\nload Garage\n");
    EXPECT_EQ(run.errors, "test.script:3: expected scene \"Garage\", found scene \"Platform Demo\"\n");
    EXPECT_TRUE(host.events.empty());
}

// Covers commands whose success shows in neither output stream, so the host's events are the
// evidence.
TEST(ScenarioRunnerTest, ScreenshotAndAutopilotReachTheHost) {
    FakeScenarioHost host;
    // Screenshots and the autopilot each have a precondition. Without this line and the next, the
    // script stops with the failures listed under ScreenshotHeadless and AutopilotOutsideRace.
    host.headless = false;
    host.inRace = true;
    EXPECT_EQ(
        runScript(host, "screenshot out.png\nautopilot on\nautopilot off\naxis Vertical 1\naxis Vertical free\n").exit,
        Exit::Passed);
    // Events name an axis by number, and Vertical is 1, so "axis 1 1" is Vertical pushed to the
    // value 1. "free" is passed on as its own state, distinct from the value 0.
    EXPECT_EQ(host.events, (std::vector<std::string>{"screenshot out.png", "autopilot on", "autopilot off", "axis 1 1",
                                                     "axis 1 free"}));
}

// The tap runs a frame itself between key down and key up. Without that frame, a game that reads
// its input once per frame would miss the key.
TEST(ScenarioRunnerTest, TapHoldsTheKeyForOneFrame) {
    FakeScenarioHost host;
    // The wait of 0.01 s is 0.6 of a frame and runs as one, which shows that the key is no longer
    // held afterwards.
    EXPECT_EQ(runScript(host, "tap n\nwait 0.01\n").exit, Exit::Passed);
    EXPECT_EQ(host.events, (std::vector<std::string>{"key n down", "frame with n", "key n up", "frame"}));
}

// A controller's button is the input layer's key "gamepad " + its name.
TEST(ScenarioRunnerTest, PadButtonsAreTheGamepadsKeys) {
    // "tap-pad" runs one frame like "tap", whereas "pad a down" and "pad a up" run none and leave
    // the time between them to the script.
    FakeScenarioHost host;
    EXPECT_EQ(runScript(host, "tap-pad a\npad a down\npad a up\n").exit, Exit::Passed);
    EXPECT_EQ(host.events, (std::vector<std::string>{"key gamepad a down", "frame with gamepad a", "key gamepad a up",
                                                     "key gamepad a down", "key gamepad a up"}));
}

// A duration as the script spells it, the frame rate, and the number of frames the wait must run.
struct WaitCase {
    std::string duration;
    double fps;
    std::size_t frames;
};

// Separate from ScenarioRunnerCases because these cases vary the frame rate and count frames
// instead of comparing messages.
class ScenarioRunnerWait : public testing::TestWithParam<WaitCase> {};

// Game time moves in equal steps: a wait changes how many frames run, not how long a frame is, so
// the last one is not shortened to fit.
TEST_P(ScenarioRunnerWait, RunsWholeFramesOfOneOverFps) {
    FakeScenarioHost host;
    ASSERT_EQ(runScript(host, "wait " + GetParam().duration, GetParam().fps).exit, Exit::Passed);
    // Checked before the loop, because a wait that ran no frames would pass the loop without
    // comparing anything.
    ASSERT_EQ(host.frameSeconds.size(), GetParam().frames);
    for (const double seconds : host.frameSeconds) EXPECT_DOUBLE_EQ(seconds, 1.0 / GetParam().fps);
}

// The frame count is duration times rate, made whole. 0.7 s at 144 is 100.8 and runs 101 frames;
// 0.01 s at 60 is 0.6 and runs one. A wait of 0 runs none.
INSTANTIATE_TEST_SUITE_P(Durations, ScenarioRunnerWait,
                         testing::Values(WaitCase{"1", 60, 60}, WaitCase{"1", 30, 30}, WaitCase{"0.1", 60, 6},
                                         WaitCase{"2.5", 60, 150}, WaitCase{"0.01", 60, 1}, WaitCase{"0", 60, 0},
                                         WaitCase{"0.7", 144, 101}));

// The text appears during frame 10, well inside the limit of 60 frames, and the wait must end
// right after that frame.
TEST(ScenarioRunnerTest, WaitUntilRunsFramesUntilTheConditionHolds) {
    FakeScenarioHost host;
    host.onFrame = [](FakeScenarioHost& h, int frame) {
        // Frames are counted from 1, so this is the tenth frame and matches the count checked
        // below.
        if (frame == 10) h.add({.name = "Race Text", .label = "GO!"});
    };
    EXPECT_EQ(runScript(host, "wait-until text \"Race Text\" GO! within 1").exit, Exit::Passed);
    EXPECT_EQ(host.frameSeconds.size(), 10u);
}

// The condition is tested before the first frame, so even a limit of 0 can succeed and a met
// condition costs no game time.
TEST(ScenarioRunnerTest, WaitUntilAlreadyMetRunsNoFrame) {
    FakeScenarioHost host;
    EXPECT_EQ(runScript(host, "wait-until scene \"Platform Demo\" within 0").exit, Exit::Passed);
    EXPECT_TRUE(host.frameSeconds.empty());
}

// 0.5 s at 60 frames per second is 30 frames. The message is the one "expect" gives, with the
// limit put in after the expected part.
TEST(ScenarioRunnerTest, WaitUntilFailsAtItsLimit) {
    FakeScenarioHost host;
    const RunOutcome run = runScript(host, "wait-until scene Garage within 0.5");
    EXPECT_EQ(run.exit, Exit::Failed);
    EXPECT_EQ(run.errors, "test.script:1: expected scene \"Garage\" within 0.5 s, found scene \"Platform Demo\"\n");
    EXPECT_EQ(host.frameSeconds.size(), 30u);
}

// Runs at 30 frames per second, so the default shows as 60 x 30 = 1800 frames.
TEST(ScenarioRunnerTest, WaitUntilDefaultLimitIsSixtySeconds) {
    FakeScenarioHost host;
    const RunOutcome run = runScript(host, "wait-until active Ghost yes", 30.0);
    EXPECT_EQ(run.errors, "test.script:1: expected \"Ghost\" active within 60 s, found no object named \"Ghost\"\n");
    EXPECT_EQ(host.frameSeconds.size(), 1800u);
}

// The constructor itself throws, before there is a script to run. Frame length is 1 / fps, which a
// rate of zero or below would make useless.
TEST(ScenarioRunnerTest, RejectsFrameRatesThatAreNotPositive) {
    FakeScenarioHost host;
    std::ostringstream sink;
    Log log;
    // NaN needs its own case: it compares false with everything, so a test for "fps <= 0" alone
    // would let it through.
    for (const double fps : {0.0, -60.0, std::nan("")}) {
        EXPECT_THROW(ScenarioRunner(host, {.fps = fps, .separators = {}}, sink, sink, log), std::invalid_argument);
    }
}

// Builds its own runner because runScript leaves the separators at their defaults.
TEST(ScenarioRunnerTest, NumberConditionUsesTheCulturesSeparators) {
    FakeScenarioHost host;
    host.add({.name = "currencyText", .label = "1.200,50 €"});
    std::ostringstream out;
    std::ostringstream errors;
    Log log;
    // The group separator comes first and the decimal one second, so "1.200,50 €" reads as 1200.5.
    // With the two swapped, the point would be taken for the decimal sign.
    ScenarioRunner runner(host, {.fps = 60.0, .separators = {".", ","}}, out, errors, log);
    EXPECT_EQ(runner.run(ScriptParser().parse("expect number currencyText == 1200.5", "de.script")), Exit::Passed)
        << errors.str();
}

}  // namespace
}  // namespace ss
