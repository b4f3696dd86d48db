/*
 * Checks what parseCommandLine makes of a list of words, without running the command they ask for.
 * A refusal goes through expectRefused, which fixes the shape of the message, and most refusals
 * are rows in tables that feed one parameterised test. The remaining tests read the parsed options
 * and check limits, paths and the frame time. A result holds either options or a message with an
 * exit code, so options are read only after an ASSERT that they are present.
 */
#include "app/LaunchOptions.h"

#include "platform/core/MessageText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ss {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The argument array borrows the characters of words, which must therefore outlive the call. An
// empty word stays an argument of its own, which is how the tables below pass an empty value. No
// null pointer ends the array, so its length comes from the count alone.
ParsedCommandLine parse(const std::vector<std::string>& words) {
    std::vector<const char*> argv{"slipstream"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// A refusal: no options, exit code 2 and one line that starts with the program's name.
void expectRefused(const ParsedCommandLine& parsed, const std::string& part) {
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_THAT(parsed.message, StartsWith("slipstream: "));
    // The excerpt keeps the failure output short when the message itself was not cut.
    EXPECT_THAT(parsed.message, HasSubstr(part)) << MessageText::excerpt(parsed.message, 300);
    // Calling back() on an empty string is undefined, so the helper stops here if there is no
    // message.
    ASSERT_FALSE(parsed.message.empty());
    EXPECT_EQ(parsed.message.back(), '\n');
    // One newline in total, together with a newline at the end, means exactly one line.
    EXPECT_EQ(std::count(parsed.message.begin(), parsed.message.end(), '\n'), 1) << parsed.message;
}

struct Refusal {
    std::vector<std::string> words;
    std::string message;  // a part of the one line
};

// GoogleTest finds this function through the namespace of Refusal and uses it to show a failing
// row. Without it the row would be printed as raw bytes. Words are cut to an excerpt because one
// row holds 10,000 characters.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    for (const std::string& word : refusal.words) *out << '\'' << MessageText::excerpt(word, 20) << "' ";
}

// Both tables below instantiate this suite, so a new refusal needs a new row and no new test.
class RefusedCommandLine : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedCommandLine, ExitsWithOneLineAndCode2) { expectRefused(parse(GetParam().words), GetParam().message); }

// An empty path or name would otherwise fall back to the default: `--profile-dir "" prefs erase`
// erased the player's real profile.
INSTANTIATE_TEST_SUITE_P(
    EmptyValues, RefusedCommandLine,
    ::testing::Values(Refusal{{"--profile-dir", "", "prefs", "erase"}, "--profile-dir: the value must not be empty"},
                      Refusal{{"--profile-dir=", "prefs", "list"}, "--profile-dir: the value must not be empty"},
                      Refusal{{"--profile-dir=", "--headless"}, "--profile-dir: the value must not be empty"},
                      Refusal{{"--headless", "--content=", "--frames", "1"}, "--content: the value must not be empty"},
                      Refusal{{"--content", ""}, "--content: the value must not be empty"},
                      Refusal{{"--script", "", "--headless"}, "--script: the value must not be empty"},
                      Refusal{{"--scene", ""}, "--scene: the value must not be empty"},
                      Refusal{{"--screenshot", ""}, "--screenshot: the value must not be empty"},
                      Refusal{{"--culture", ""}, "--culture: the value must not be empty"},
                      Refusal{{"--windowed", ""}, "--windowed: the value must not be empty"},
                      Refusal{{"sim", "--profile-dir", ""}, "--profile-dir: the value must not be empty"},
                      Refusal{{"content", "check", ""}, "content check FILE: the value must not be empty"},
                      Refusal{{"tool", "waypoints", ""}, "tool waypoints SCENE: the value must not be empty"}));

// A width of 8193 is one past the upper limit while its height of 720 is fine, so one bad side is
// enough to refuse. The --screenshot row has a usable file name and is refused for being combined
// with --headless.
INSTANTIATE_TEST_SUITE_P(
    BadValues, RefusedCommandLine,
    ::testing::Values(Refusal{{"--windowed", "16384x16384"}, "each side 320..8192"},
                      Refusal{{"--windowed", "8193x720"}, "each side 320..8192"},
                      Refusal{{"--headless", "--screenshot", "shot.png"}, "--headless draws no frames"},
                      Refusal{{"--fps", "0"}, "--fps"}, Refusal{{"--no-such-option"}, "--no-such-option"},
                      Refusal{{"--seed", std::string(10'000, 'x')}, "xxx… ("}));

TEST(CommandLine, ALongWordIsCutInTheMessage) {
    // Ten million digits look like a number, so this takes the word past the check that stops a
    // row of letters, and the message must still stay under 400 bytes.
    const ParsedCommandLine parsed = parse({"--seed", std::string(10'000'000, '7')});
    expectRefused(parsed, "777… (");
    EXPECT_LT(parsed.message.size(), 400u);
}

TEST(CommandLine, TheLargestWindowAndGivenPathsAreKept) {
    // 8192 is the last value inside 320..8192, so together with the 8193 row above it pins the
    // limit from both sides.
    const ParsedCommandLine parsed =
        parse({"--windowed", "8192x8192", "--profile-dir", "p", "--content", "c.toml", "--culture", "de-DE"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.message;
    EXPECT_EQ(parsed.options->windowWidth, 8192);
    EXPECT_EQ(parsed.options->windowHeight, 8192);
    EXPECT_EQ(parsed.options->profileDir, "p");
    EXPECT_EQ(parsed.options->contentFile, "c.toml");
    EXPECT_EQ(parsed.options->culture, "de-DE");
}

// `sim` races at the frame rate of every headless run, given before or after the word.
TEST(CommandLine, SimFramesFollowTheFrameRate) {
    struct Case {
        std::vector<std::string> words;
        float frameSeconds;
    };
    // Without --fps a frame is expected to last 1/60 s. A rate of 30 before the word gives 1/30 s
    // and a rate of 120 after it gives 1/120 s.
    for (const Case& run : {Case{{"sim"}, 1.0f / 60.0f}, Case{{"--fps", "30", "sim"}, 1.0f / 30.0f},
                            Case{{"sim", "--fps", "120"}, 1.0f / 120.0f}}) {
        const ParsedCommandLine parsed = parse(run.words);
        ASSERT_TRUE(parsed.options.has_value()) << parsed.message;
        // The comparison allows a few units in the last place, so the parser may reach the
        // quotient by another route.
        EXPECT_FLOAT_EQ(parsed.options->sim.cycle.frameSeconds, run.frameSeconds) << run.words.size();
    }
}

}  // namespace
}  // namespace ss
