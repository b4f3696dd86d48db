/*
 * Checks that script text becomes typed commands with their line numbers, and that bad lines
 * become errors naming file, line and, where it helps, column. One table compares single lines
 * with the command they must give; two others place a bad line between good ones and look for a
 * part of its message. The remaining tests cover regex bounds, the optional check of key names,
 * and reading from disk, including paths that must be refused before they are read. Parsing does
 * not throw for bad input here: the errors are collected in the ScenarioScript that it returns.
 */
#include "platform/script/ScriptParser.h"

#include "platform/core/InputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace ss {
namespace {

// The fixed name is what the expected error prefixes below begin with.
ScenarioScript parse(std::string_view text) { return ScriptParser().parse(text, "test.script"); }

// A script line and the command it must give, including the line number and the exact value type.
struct ValidCase {
    std::string line;
    ScriptCommand command;
};

class ScriptParserValid : public testing::TestWithParam<ValidCase> {};

// The line is the whole script, so there must be exactly one command and no error.
TEST_P(ScriptParserValid, GivesTypedCommand) {
    const ScenarioScript script = parse(GetParam().line);
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty error list.
    ASSERT_TRUE(script.isValid()) << script.errors().front().formatted();
    ASSERT_EQ(script.commands().size(), 1u);
    EXPECT_TRUE(script.commands().front() == GetParam().command) << GetParam().line;
}

constexpr int kLine = 1;
constexpr auto kEq = ScriptCompareOp::Equal;

// Value types matter: 5 is an int pref, 0.5f a float one, and strings are spelled std::string. A
// wait-until without "within" gets 60 seconds. The text~ row leaves the regex empty although the
// parser fills it in; std::regex has no equality, so the comparison goes by object and pattern,
// and the compiled regex has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptParserValid,
    testing::Values(
        ValidCase{"load Garage", LoadCommand{kLine, "Garage"}},
        ValidCase{"load \"1Desert Loop\"", LoadCommand{kLine, "1Desert Loop"}},
        ValidCase{"wait 2.5", WaitCommand{kLine, 2.5}}, ValidCase{"wait 0", WaitCommand{kLine, 0.0}},
        ValidCase{"wait-until scene Garage", WaitUntilCommand{kLine, SceneCondition{"Garage"}, 60.0}},
        ValidCase{"wait-until text \"Race Text\" GO within 5",
                  WaitUntilCommand{kLine, TextCondition{"Race Text", "GO"}, 5.0}},
        // The condition takes its own arguments first, so a text may read "within".
        ValidCase{"wait-until text L within within 2", WaitUntilCommand{kLine, TextCondition{"L", "within"}, 2.0}},
        ValidCase{"wait-until text L \"within\"", WaitUntilCommand{kLine, TextCondition{"L", "within"}, 60.0}},
        ValidCase{"click Button_Play", PointerCommand{kLine, PointerAction::Click, "Button_Play"}},
        ValidCase{"press \"Nitro Button\"", PointerCommand{kLine, PointerAction::Press, "Nitro Button"}},
        ValidCase{"release \"Nitro Button\"", PointerCommand{kLine, PointerAction::Release, "Nitro Button"}},
        ValidCase{"slider redSlider 0.25", SliderCommand{kLine, "redSlider", 0.25f}},
        ValidCase{"toggle audioToggle off", ToggleCommand{kLine, "audioToggle", false}},
        ValidCase{"key n down", KeyCommand{kLine, "n", true}},
        ValidCase{"key \"left shift\" up", KeyCommand{kLine, "left shift", false}},
        ValidCase{"tap escape", TapCommand{kLine, "escape"}},
        ValidCase{"axis Horizontal -1", AxisCommand{kLine, ScriptAxis::Horizontal, -1.0f}},
        ValidCase{"axis Vertical free", AxisCommand{kLine, ScriptAxis::Vertical, std::nullopt}},
        ValidCase{"autopilot on", AutopilotCommand{kLine, true}},
        ValidCase{"set-pref Currency int -2147483648", SetPrefCommand{kLine, "Currency", INT32_MIN}},
        ValidCase{"set-pref Red0 float 0.25", SetPrefCommand{kLine, "Red0", 0.25f}},
        ValidCase{"set-pref \"Game Mode\" string \"SINGLE PLAYER\"",
                  SetPrefCommand{kLine, "Game Mode", std::string("SINGLE PLAYER")}},
        ValidCase{"print currencyText", PrintCommand{kLine, "currencyText"}},
        ValidCase{"print-pref \"Best Time0\" float", PrintPrefCommand{kLine, "Best Time0", ScriptPrefType::Float}},
        ValidCase{"print-scene", PrintSceneCommand{kLine}},
        ValidCase{"print-position \"Throttle Button\"", PrintPositionCommand{kLine, "Throttle Button"}},
        ValidCase{"screenshot out/shot.png", ScreenshotCommand{kLine, "out/shot.png"}},
        ValidCase{"expect active carConfirmWindow no",
                  ExpectCommand{kLine, ActiveCondition{"carConfirmWindow", false}}},
        ValidCase{"expect text~ playerLapText \"Lap \\\\d/3\"",
                  ExpectCommand{kLine, TextMatchCondition{"playerLapText", "Lap \\d/3", {}}}},
        ValidCase{"expect number currencyText >= 1200",
                  ExpectCommand{kLine, NumberCondition{"currencyText", ScriptCompareOp::GreaterOrEqual, 1200.0}}},
        ValidCase{"expect value redSlider != 0.5",
                  ExpectCommand{kLine, ValueCondition{"redSlider", ScriptCompareOp::NotEqual, 0.5}}},
        ValidCase{"expect pref Currency int 5", ExpectCommand{kLine, PrefCondition{"Currency", kEq, 5}}},
        ValidCase{"expect pref Red0 float < 0.5",
                  ExpectCommand{kLine, PrefCondition{"Red0", ScriptCompareOp::Less, 0.5f}}},
        ValidCase{"expect pref Audio string != ON",
                  ExpectCommand{kLine, PrefCondition{"Audio", ScriptCompareOp::NotEqual, std::string("ON")}}},
        // A lone argument is the value, and a quoted one is never an operator.
        ValidCase{"expect pref K string ==", ExpectCommand{kLine, PrefCondition{"K", kEq, std::string("==")}}},
        ValidCase{"expect pref K string \"<\" ", ExpectCommand{kLine, PrefCondition{"K", kEq, std::string("<")}}},
        ValidCase{"expect pref K string absent", ExpectCommand{kLine, PrefCondition{"K", kEq, std::string("absent")}}},
        ValidCase{"expect pref \"Race 0 Laps\" absent", ExpectCommand{kLine, PrefAbsentCondition{"Race 0 Laps"}}},
        ValidCase{"wait-until pref Currency int > 100 within 3",
                  WaitUntilCommand{kLine, PrefCondition{"Currency", ScriptCompareOp::Greater, 100}, 3.0}}));

// The regex is compiled while parsing, so a bad pattern is a script error and not a failure in the
// middle of a run.
TEST(ScriptParserTest, RegexIsCompiledAndMatchesWholeText) {
    const ScenarioScript script = parse("expect text~ L \"Lap [0-9]+\"");
    ASSERT_TRUE(script.isValid());
    // std::get throws if the command or its condition is of another kind, which fails the test
    // here.
    const auto& condition = std::get<TextMatchCondition>(std::get<ExpectCommand>(script.commands()[0]).condition);
    EXPECT_TRUE(std::regex_match("Lap 12", condition.regex));
    // The pattern fits the start of the text but not "/3", and regex_match wants all of it.
    EXPECT_FALSE(std::regex_match("Lap 12/3", condition.regex));
}

// A bad line and a telling part of its message, so rewording the rest does not break the row.
struct MalformedCase {
    std::string line;
    std::string message;  // a part of the message
};

class ScriptParserMalformed : public testing::TestWithParam<MalformedCase> {};

// The good lines around the bad one show that parsing goes on after an error and that the
// neighbours are not blamed for it.
TEST_P(ScriptParserMalformed, NamesFileLineAndProblem) {
    // The bad line is line 3, after a good command and a comment.
    const ScenarioScript script = parse("wait 1\n# then\n" + GetParam().line + "\nprint-scene\n");
    // One bad line must give one error, not a chain of follow-on errors.
    ASSERT_EQ(script.errors().size(), 1u) << GetParam().line;
    const std::string formatted = script.errors().front().formatted();
    // rfind with position 0 looks at the start alone, so this is a prefix test.
    EXPECT_EQ(formatted.rfind("test.script:3: ", 0), 0u) << formatted;
    EXPECT_NE(formatted.find(GetParam().message), std::string::npos) << formatted;
}

// Columns point at the offending argument: in expect text~ L "[a" the quote is character 16.
// Numbers have several ways to fail: "nan" and "inf" are no numbers here, 1e999 is out of range,
// 2147483648 is one above the largest 32-bit integer and 1e39 is too large for a float. A missing
// argument has no column, so the usage is shown instead.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserMalformed,
    testing::Values(
        MalformedCase{"jump 3", "column 1: unknown command \"jump\""},
        MalformedCase{"wait", "missing SECONDS (usage: wait SECONDS)"},
        MalformedCase{"wait -1", "column 6: SECONDS must not be negative"},
        MalformedCase{"wait abc", "SECONDS must be a number"}, MalformedCase{"wait nan", "SECONDS must be a number"},
        MalformedCase{"wait inf", "SECONDS must be a number"}, MalformedCase{"wait 1e999", "out of range"},
        MalformedCase{"wait 1 2", "column 8: unexpected argument \"2\""},
        MalformedCase{"wait-until", "missing CONDITION"},
        MalformedCase{"wait-until scene G within", "missing SECONDS (usage: wait-until CONDITION [within SECONDS])"},
        MalformedCase{"wait-until scene G within -1", "must not be negative"},
        MalformedCase{"wait-until scene G before 5", "unexpected argument \"before\""},
        MalformedCase{"expect sky blue", "unknown condition \"sky\""},
        MalformedCase{"expect text L", "missing TEXT (usage: text OBJECT TEXT)"},
        MalformedCase{"expect text~ L \"[a\"", "column 16: REGEX \"[a\" is not a valid regular expression"},
        MalformedCase{"expect number L ~ 3", "OP must be one of < <= == != >= >"},
        MalformedCase{"expect number L > x", "VALUE must be a number"},
        MalformedCase{"expect value S ==", "missing VALUE"},
        MalformedCase{"expect active L maybe", "must be yes or no"},
        MalformedCase{"expect pref K int 2.5", "VALUE must be a whole number"},
        MalformedCase{"expect pref K int 2147483648", "does not fit a 32-bit integer"},
        MalformedCase{"expect pref K string < b", "a string pref compares only with == or !="},
        MalformedCase{"expect pref K bool 1", "TYPE must be int, float or string"},
        MalformedCase{"expect scene Garage within 5", "unexpected argument \"within\""},
        MalformedCase{"set-pref K float 1e39", "does not fit a 32-bit float"},
        MalformedCase{"set-pref K float 0.5x", "VALUE must be a number"},
        MalformedCase{"set-pref K int", "missing VALUE"},
        MalformedCase{"set-pref K int 1 2", "unexpected argument \"2\""},
        MalformedCase{"slider S", "missing VALUE (usage: slider OBJECT VALUE)"},
        MalformedCase{"toggle T yes", "must be on or off"},
        MalformedCase{"key N down", "KEY must be a lower-case key name"},
        MalformedCase{"key \"\" down", "KEY must be a lower-case key name"},
        MalformedCase{"key n sideways", "must be down or up"}, MalformedCase{"tap", "missing KEY"},
        MalformedCase{"axis Horizontal 1.5", "VALUE must be within -1..1"},
        MalformedCase{"axis Horizontal", "missing VALUE"},
        MalformedCase{"axis horizontal 0", "must be Horizontal or Vertical"},
        MalformedCase{"autopilot maybe", "must be on or off"}, MalformedCase{"print-pref K", "missing TYPE"},
        MalformedCase{"print-scene now", "unexpected argument \"now\""}, MalformedCase{"click", "missing OBJECT"},
        MalformedCase{"click \"Play", "column 7: unterminated quote"}));

// Builds the oversized patterns and the expected messages below. 30,000 opening groups, one letter
// and 30,000 closing ones make the 60001 bytes that the message reports, of which it quotes the
// first 80.
std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// Lines that crashed or hung the game: std::regex recursed through 30,000 nested groups, and a
// wait of 1e12 s would run for ever.
INSTANTIATE_TEST_SUITE_P(
    Hostile, ScriptParserMalformed,
    testing::Values(
        MalformedCase{"expect text~ L \"" + repeated("(", 30'000) + "a" + repeated(")", 30'000) + "\"",
                      "column 16: REGEX \"" + repeated("(", 80) + "… (60001 bytes)\" has 60001 bytes, more than 256"},
        MalformedCase{"expect text~ L \"" + repeated("(", 17) + "a" + repeated(")", 17) + "\"",
                      "nests groups deeper than 16"},
        MalformedCase{"expect text~ L \"[]" + repeated("(", 17) + "a" + repeated(")", 17) + "\"",
                      "nests groups deeper than 16"},
        MalformedCase{"expect text~ L \"((a{100}){100}){100}\"", "spells out to more than 2048 pieces"},
        MalformedCase{"expect text~ L \"a{2049}\"", "spells out to more than 2048 pieces"},
        MalformedCase{"expect text~ L \"(a)\\\\1\"", "is not a valid regular expression"},
        MalformedCase{"wait 1e12", "column 6: SECONDS must be at most 3600 (an hour of game time), found 1e12"},
        MalformedCase{"wait 3600.5", "SECONDS must be at most 3600"},
        MalformedCase{"wait-until scene G within 1e300",
                      "SECONDS must be at most 3600 (an hour of game time), found 1e300"},
        MalformedCase{"jump\x1b[2J", "unknown command \"jump\\x1b[2J\""},
        MalformedCase{repeated("j", 10'000'000), "unknown command \"" + repeated("j", 80) + "… (10000000 bytes)\""}));

// The counterpart of the refused patterns: the bounds must not reject what lies just inside them.
TEST(ScriptParserTest, PatternsWithinTheBoundsCompile) {
    // 16 nested groups are the deepest allowed. The last pattern has 60 groups side by side, which
    // do not add to the depth, and a bracket inside [)] that must not be counted as closing a
    // group.
    for (const std::string& pattern :
         {repeated("(", 16) + "a" + repeated(")", 16), std::string("[0-9]{3}(a|b){100}"),
          std::string("00:0[0-2]\\\\.[0-9]{3}"), std::string("[)]") + repeated("(a)", 60)}) {
        // The pattern lands inside a quoted argument, so the backslash of \. has to be doubled in
        // the script and doubled again in C++.
        const ScenarioScript script = parse("expect text~ L \"" + pattern + "\"");
        EXPECT_TRUE(script.isValid()) << pattern << ": " << script.errors().front().formatted();
    }
}

TEST(ScriptParserTest, ListsEveryMalformedLineInOrder) {
    const ScenarioScript script = parse("wait x\nprint-scene\n\ntap Escape\n");
    ASSERT_EQ(script.errors().size(), 2u);
    EXPECT_EQ(script.errors()[0].line(), 1);
    EXPECT_EQ(script.errors()[1].line(), 4);
}

// The parser takes an optional test for key names. Without it, a lower-case name such as "f13"
// parses and fails later, when the runner asks its host.
TEST(ScriptParserTest, KeyNamesCanBeCheckedByTheInputLayer) {
    // Accepts a single key, so "n" must pass and "q" must fail, at column 5 where the name stands.
    const ScriptParser parser([](std::string_view key) { return key == "n"; });
    EXPECT_TRUE(parser.parse("tap n", "k.script").isValid());
    const ScenarioScript script = parser.parse("key q down", "k.script");
    ASSERT_EQ(script.errors().size(), 1u);
    EXPECT_EQ(script.errors()[0].formatted(), "k.script:1: column 5: unknown key name \"q\" (usage: key KEY down|up)");
}

// Gives each test a directory of its own to put script files in.
class ScriptParserFile : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture that run at the same time
        // do not delete each other's files.
        directory_ = std::filesystem::path(testing::TempDir()) /
                     ("script_parser_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(directory_);
    }
    // Runs after a failed assertion too, and removes the FIFO and the large file along with the
    // rest.
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::filesystem::path directory_;
};

// The mark must be dropped before the first word, or "load" would not be recognised, and a
// carriage return must not become part of an argument.
TEST_F(ScriptParserFile, ReadsWindowsLineEndsAndByteOrderMark) {
    const auto path = directory_ / "flow.script";
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFload Garage\r\n\r\n# note\r\nwait 1\r\nwait x\r\n";
    const ScenarioScript script = ScriptParser().parseFile(path);
    // Good commands are kept even when the script has errors, so whoever runs it must ask for the
    // errors first.
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_TRUE(script.commands()[0] == ScriptCommand(LoadCommand{1, "Garage"}));
    EXPECT_TRUE(script.commands()[1] == ScriptCommand(WaitCommand{4, 1.0}));
    ASSERT_EQ(script.errors().size(), 1u);
    // parseFile uses the path as the file name in its messages.
    EXPECT_EQ(script.errors()[0].formatted().rfind(path.string() + ":5: ", 0), 0u);
}

// A directory exists and may even open on some platforms, yet it has no text to read. The message
// has no line number because the problem concerns the file as a whole.
TEST_F(ScriptParserFile, UnreadableFileIsMalformed) {
    for (const auto& path : {directory_ / "missing.script", directory_}) {
        const ScenarioScript script = ScriptParser().parseFile(path);
        ASSERT_EQ(script.errors().size(), 1u);
        EXPECT_EQ(script.errors()[0].formatted(), path.string() + ": cannot read the script file");
    }
}

// /dev/zero exhausted memory (bad_alloc) and a FIFO nobody writes to hung the parser for ever.
TEST_F(ScriptParserFile, AFileThatIsNoScriptIsRefusedAtOnce) {
    const auto fifo = directory_ / "fifo.script";
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, so the kind
    // of file has to be found out before a plain open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = directory_ / "huge.script";
    // The file has to exist first: resize_file changes its size but does not create it.
    std::ofstream(huge) << "wait 1\n";
    // One byte over the limit, so the size test is checked right at its edge.
    std::filesystem::resize_file(huge, InputFile::kMaxBytes + 1);
    // Each path is refused for a different reason, and the message must name it. /dev/zero never
    // ends and reports no useful size, so a size limit alone would not stop it.
    const std::vector<std::pair<std::filesystem::path, std::string>> cases{
        {"/dev/zero", "it is a device"}, {fifo, "it is a FIFO"}, {huge, "larger than the 4 MiB a file may have"}};
    for (const auto& [path, problem] : cases) {
        const ScenarioScript script = ScriptParser().parseFile(path);
        // A refused file gives a single error instead of one for each line it might contain.
        ASSERT_EQ(script.errors().size(), 1u);
        EXPECT_EQ(script.errors()[0].formatted(), path.string() + ": cannot read the script file: " + problem);
    }
}

}  // namespace
}  // namespace ss
