/*
 * Runs the content check, runContentCheck, on files that are right, wrong or unreadable, and holds
 * it to its exit code and to the exact stream each text goes to. An accepted file gives 0 and one
 * summary line on the first stream; a refused one gives 2 and a message on the second that begins
 * with the file's path. The broken cases start from one valid text, change a line or a few of it,
 * and write the result into a temporary folder, so the line numbers they expect hang on the layout
 * of that text. The unfit cases build something that must not be read as content at all, and the
 * last test checks the content the game ships with.
 */
#include "app/ContentCommand.h"

#include "data/ContentFixture.h"
#include "platform/core/InputFile.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ss {
namespace {

using ::testing::StartsWith;

// One way to spoil the valid content and the complaint it must give. The numbers in a message come
// from the valid text as well: laps of 5 are refused for entry 1, whose lapLimit is 4, though
// entry 0 has a lapLimit of 5. A change to the valid text can therefore break cases that never
// touch the changed line.
struct BrokenContent {
    // Shown by PrintTo when a case fails. The suite has no name generator, so GoogleTest numbers
    // the cases and this text is what tells them apart; it may hold spaces.
    const char* what;
    std::vector<test::ContentEdit> edits;
    int line;             // 0: the fault has no line
    // Only the start of the message, so a case can stop before wording it does not want to pin
    // down. The prize case ends at "with 5 laps and 3 racers": 200000000 fits 32 bits by itself
    // and is refused only together with those two numbers.
    const char* message;  // "Table.field: problem..."
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenContent. Without it a failing case would be shown as raw bytes.
void PrintTo(const BrokenContent& broken, std::ostream* out) { *out << broken.what; }

// WithParamInterface adds only GetParam(). TestWithParam would bring in a second ::testing::Test
// beside the one that TempDirTest already has.
class ContentCheckRejects : public test::TempDirTest, public ::testing::WithParamInterface<BrokenContent> {};

TEST_P(ContentCheckRejects, NamingFileLineAndField) {
    const BrokenContent& broken = GetParam();
    // The edits are applied to the valid text for each case anew, so no case sees the changes of
    // another.
    const auto file = write("game.toml", test::editedContent(broken.edits));
    std::ostringstream out;
    std::ostringstream err;

    // The exit code is the same for every broken file, syntax errors included; only the message
    // tells the kinds apart.
    EXPECT_EQ(runContentCheck(file, out, err), 2);

    // For the syntax error this gives "<folder>/game.toml:4: ", and for a line of 0 it would give
    // "<folder>/game.toml: ".
    const std::string where = broken.line > 0 ? fmt::format("{}:{}: ", file.string(), broken.line)
                                              : fmt::format("{}: ", file.string());
    // The expected fault must also be the first one reported, as some edits cause several. With
    // numberOfCars = 0 the lists of two cars no longer match the count either, yet the message has
    // to be about numberOfCars; with [Ads] renamed, the unknown table has to come before the
    // missing one.
    EXPECT_THAT(err.str(), StartsWith(where + broken.message));
    EXPECT_EQ(err.str().back(), '\n');
    EXPECT_EQ(out.str(), "");
}

// Lines refer to test::kValidContent; line 1 is the [PlayableVehicles] header.
INSTANTIATE_TEST_SUITE_P(
    ContentFile, ContentCheckRejects,
    ::testing::Values(
        BrokenContent{"syntax error", {{"paintPrice", "paintPrice = = 5"}}, 4, "syntax error: "},
        BrokenContent{"missing field", {{"glowPrice", "# no glow"}}, 1, "PlayableVehicles.glowPrice: missing"},
        BrokenContent{
            "unknown field", {{"playerName", "colour = \"red\""}}, 2, "PlayableVehicles.colour: unknown field"},
        BrokenContent{"unknown table", {{"[Ads]", "[Adverts]"}}, 57, "Adverts: unknown table"},
        BrokenContent{"field outside of every table",
                      {{"[PlayableVehicles]", "# cars"}},
                      2,
                      "playerName: field outside of every table"},
        // Reported at the end of the file, where the search for it ended.
        BrokenContent{"missing table",
                      {{"[InputData]", "# none"}, {"pauseKey", "# none"}, {"resetKey", "# none"}},
                      60,
                      "InputData: table missing"},
        BrokenContent{"text for a number",
                      {{"paintPrice", "paintPrice = \"cheap\""}},
                      4,
                      "PlayableVehicles.paintPrice: must be an integer, not a string"},
        BrokenContent{"array for a number",
                      {{"paintPrice", "paintPrice = [100]"}},
                      4,
                      "PlayableVehicles.paintPrice: must be an integer, not an array"},
        BrokenContent{"number for an array",
                      {{"price", "price = 5000"}},
                      19,
                      "PlayableVehicles.price: must be an array, not an integer"},
        BrokenContent{"beyond 32 bits",
                      {{"startingCurrency", "startingCurrency = 3000000000"}},
                      3,
                      "PlayableVehicles.startingCurrency: is 3000000000, outside the 32-bit integer range"},
        BrokenContent{"negative service price",
                      {{"rimColorPrice", "rimColorPrice = -5"}},
                      6,
                      "PlayableVehicles.rimColorPrice: is -5, must not be negative"},
        BrokenContent{"negative car price",
                      {{"price", "price = [0, -1]"}},
                      19,
                      "PlayableVehicles.price: entry 1 is -1, must not be negative"},
        BrokenContent{"no cars",
                      {{"numberOfCars", "numberOfCars = 0"}},
                      14,
                      "PlayableVehicles.numberOfCars: is 0, must be at least 1"},
        BrokenContent{"per-car list too short",
                      {{"vehicleNames", "vehicleNames = [\"Sparrow\"]"}},
                      18,
                      "PlayableVehicles.vehicleNames: has 1 entry, numberOfCars is 2"},
        BrokenContent{"per-car list too long",
                      {{"price", "price = [0, 5000, 9000]"}},
                      19,
                      "PlayableVehicles.price: has 3 entries, numberOfCars is 2"},
        BrokenContent{"starter car not owned",
                      {{"carUnlocked", "carUnlocked = [false, false]"}},
                      20,
                      "PlayableVehicles.carUnlocked: entry 0 is false"},
        BrokenContent{"number for a boolean",
                      {{"carUnlocked", "carUnlocked = [true, 1]"}},
                      20,
                      "PlayableVehicles.carUnlocked: entry 1 must be a boolean (true or false), not an integer"},
        BrokenContent{"blank car name",
                      {{"vehicleNames", "vehicleNames = [\"Sparrow\", \"  \"]"}},
                      18,
                      "PlayableVehicles.vehicleNames: entry 1 must not be empty"},
        BrokenContent{"standing top speed",
                      {{"topSpeed", "topSpeed = [110.0, 0.0]"}},
                      16,
                      "PlayableVehicles.topSpeed: entry 1 is 0, must be above 0"},
        BrokenContent{"top speed not a number",
                      {{"topSpeed", "topSpeed = [nan, 125.5]"}},
                      16,
                      "PlayableVehicles.topSpeed: entry 0 is nan, must be a finite 32-bit number"},
        BrokenContent{"negative level bonus",
                      {{"levelBonusTopSpeed", "levelBonusTopSpeed = [5.0, -1.5]"}},
                      17,
                      "PlayableVehicles.levelBonusTopSpeed: entry 1 is -1.5, must not be negative"},
        BrokenContent{"opponent without a car",
                      {{"vehicles = [\"coupe\", \"hatchback\"]", "vehicles = [\"coupe\"]"}},
                      24,
                      "OpponentVehicles.vehicles: has 1 entry, the number of opponentNames is 2"},
        BrokenContent{"two opponents of one name",
                      {{"opponentNames", "opponentNames = [\"Ava\", \"Ava\"]"}},
                      23,
                      "OpponentVehicles.opponentNames: entry 1 is \"Ava\" like entry 0"},
        BrokenContent{"opponent named like the player",
                      {{"opponentNames", "opponentNames = [\"Ava\", \"Player\"]"}},
                      23,
                      "OpponentVehicles.opponentNames: entry 1 is \"Player\", the player's name"},
        BrokenContent{"driver skill beyond 1",
                      {{"topSpeed = [115, 112.5]", "topSpeed = [115, 112.5]\nskill = [0.5, 1.5]"}},
                      26,
                      "OpponentVehicles.skill: entry 1 is 1.5, must be within 0..1"},
        BrokenContent{"a driver without aggression",
                      {{"topSpeed = [115, 112.5]", "topSpeed = [115, 112.5]\naggression = [0.5]"}},
                      26,
                      "OpponentVehicles.aggression: has 1 entry, the number of opponentNames is 2"},
        BrokenContent{"no races",
                      {{"numberOfRaces", "numberOfRaces = 0"}},
                      28,
                      "RaceData.numberOfRaces: is 0, must be at least 1"},
        BrokenContent{"first race locked",
                      {{"raceLocked", "raceLocked = [true, true]"}},
                      30,
                      "RaceData.raceLocked: entry 0 is true"},
        BrokenContent{"per-race list too short",
                      {{"firstPrize", "firstPrize = [100]"}},
                      32,
                      "RaceData.firstPrize: has 1 entry, numberOfRaces is 2"},
        BrokenContent{"prize beyond 32 bits",
                      {{"firstPrize", "firstPrize = [200000000, 150]"}},
                      32,
                      "RaceData.firstPrize: entry 0 is 200000000; with 5 laps and 3 racers"},
        BrokenContent{"no laps",
                      {{"raceLaps", "raceLaps = [0, 2]"}},
                      35,
                      "RaceData.raceLaps: entry 0 is 0, must be within 1..lapLimit (5)"},
        BrokenContent{"laps above the limit",
                      {{"raceLaps", "raceLaps = [3, 5]"}},
                      35,
                      "RaceData.raceLaps: entry 1 is 5, must be within 1..lapLimit (4)"},
        BrokenContent{"lap limit below 1",
                      {{"lapLimit", "lapLimit = [0, 4]"}},
                      36,
                      "RaceData.lapLimit: entry 0 is 0, must be at least 1"},
        BrokenContent{"no racers",
                      {{"numberOfRacers", "numberOfRacers = [0, 2]"}},
                      37,
                      "RaceData.numberOfRacers: entry 0 is 0, must be within 1..racerLimit (3)"},
        BrokenContent{"racers above the limit",
                      {{"numberOfRacers", "numberOfRacers = [4, 2]"}},
                      37,
                      "RaceData.numberOfRacers: entry 0 is 4, must be within 1..racerLimit (3)"},
        BrokenContent{"racer limit below 1",
                      {{"racerLimit", "racerLimit = [3, 0]"}},
                      38,
                      "RaceData.racerLimit: entry 1 is 0, must be within 1..opponents + 1 (3)"},
        BrokenContent{"more racers than opponents",
                      {{"racerLimit", "racerLimit = [3, 4]"}},
                      38,
                      "RaceData.racerLimit: entry 1 is 4, must be within 1..opponents + 1 (3)"},
        BrokenContent{"no circuits", {{"circuit", "# no circuits"}}, 27, "RaceData.circuit: missing"},
        BrokenContent{"race without a circuit",
                      {{"circuit", "circuit = [\"harbour\"]"}},
                      39,
                      "RaceData.circuit: has 1 entry, numberOfRaces is 2"},
        BrokenContent{"unknown circuit",
                      {{"circuit", "circuit = [\"harbour\", \"moon\"]"}},
                      39,
                      "RaceData.circuit: entry 1 is \"moon\", not a circuit of the game"},
        BrokenContent{"race name for a circuit",
                      {{"circuit", "circuit = [\"Harbour\", \"canyon\"]"}},
                      39,
                      "RaceData.circuit: entry 0 is \"Harbour\", not a circuit of the game"},
        BrokenContent{"unknown music selection",
                      {{"musicSelection", "musicSelection = \"Shuffle\""}},
                      41,
                      "AudioData.musicSelection: is \"Shuffle\", must be ListOrder or Random"},
        BrokenContent{"number as a track",
                      {{"music =", "music = [\"neon-boulevard\", 3]"}},
                      42,
                      "AudioData.music: entry 1 must be a string, not an integer"},
        BrokenContent{"unknown track",
                      {{"music =", "music = [\"Music - Neon Drive\", \"Music - Nowhere\"]"}},
                      42,
                      "AudioData.music: entry 1 is \"Music - Nowhere\", not a sound of the game"},
        BrokenContent{"unknown menu sound",
                      {{"menuBack", "menuBack = \"Beep\""}},
                      44,
                      "AudioData.menuBack: is \"Beep\", not a sound of the game"},
        BrokenContent{"unknown pause key",
                      {{"pauseKey", "pauseKey = \"Escape\""}},
                      47,
                      "InputData.pauseKey: is \"Escape\", not a key name (as SDL names keys, in lower case)"},
        BrokenContent{"no pause key", {{"pauseKey", "pauseKey = \"\""}}, 47, "InputData.pauseKey: must not be empty"},
        BrokenContent{"control character as pause key",
                      {{"pauseKey", "pauseKey = \"\\t\""}},
                      47,
                      "InputData.pauseKey: must not contain control characters"},
        BrokenContent{"unknown reset key",
                      {{"resetKey", "resetKey = \"R\""}},
                      48,
                      "InputData.resetKey: is \"R\", not a key name (as SDL names keys, in lower case)"},
        BrokenContent{"no reset key", {{"resetKey", "# none"}}, 46, "InputData.resetKey: missing"},
        BrokenContent{"reset key on the pause key",
                      {{"resetKey", "resetKey = \"p\""}},
                      48,
                      "InputData.resetKey: is \"p\", the pause key too"},
        BrokenContent{"switch neither On nor Off",
                      {{"autoUnlockNextRace", "autoUnlockNextRace = \"Yes\""}},
                      51,
                      "Garage.autoUnlockNextRace: is \"Yes\", must be On or Off"},
        BrokenContent{"unknown free-drive scene",
                      {{"openWorldName", "openWorldName = \"Coast Twon\""}},
                      53,
                      "Garage.openWorldName: is \"Coast Twon\", not a free-drive scene of the game"},
        BrokenContent{"race as the free-drive scene",
                      {{"openWorldName", "openWorldName = \"0Harbour\""}},
                      53,
                      "Garage.openWorldName: is \"0Harbour\", not a free-drive scene of the game"},
        BrokenContent{"plain http address",
                      {{"reviewAddress", "reviewAddress = \"http://slipstream.example\""}},
                      55,
                      "Garage.reviewAddress: is \"http://slipstream.example\", must be an https:// web address"},
        BrokenContent{"script as store page",
                      {{"storePageAddress", "storePageAddress = \"javascript:alert(1)\""}},
                      60,
                      "Ads.storePageAddress: is \"javascript:alert(1)\", must be an https:// web address"}));

using ContentCheck = test::TempDirTest;

// The counterpart of the broken cases: the unedited text passes, so what they report comes from
// their edits. The counts of 2 are the ones their messages quote, as in "numberOfCars is 2" or
// "opponents + 1 (3)".
TEST_F(ContentCheck, SummarisesAValidFile) {
    const auto file = write("game.toml", test::kValidContent);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runContentCheck(file, out, err), 0);
    EXPECT_EQ(out.str(), file.string() + ": ok: 2 cars, 2 opponents, 2 races\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(ContentCheck, ReportsAMissingFileAsAContentError) {
    std::ostringstream out;
    std::ostringstream err;
    // Nothing has written this name into the test's own folder, so the path is certain to be
    // absent. The result is 2, as for faulty content, and the message has no line number because
    // there is no text to point into.
    EXPECT_EQ(runContentCheck(dir_ / "absent.toml", out, err), 2);
    EXPECT_THAT(err.str(), StartsWith((dir_ / "absent.toml").string() + ": cannot be read"));
}

// Files no content is: each is refused with one line naming it, at once and without reading it
// whole (/dev/zero exhausted memory, a FIFO nobody writes to hung for ever).
struct UnfitFile {
    // Chooses the file in make() and also names the test, so it must be unique and hold only
    // letters, digits and underscores: "tooLarge", not "too large".
    const char* what;
    // The whole reason between "cannot be read: " and the line's end, compared to the letter.
    const char* problem;
};

// The overload for this type, again found through its namespace.
void PrintTo(const UnfitFile& unfit, std::ostream* out) { *out << unfit.what; }

class ContentCheckRefuses : public test::TempDirTest, public ::testing::WithParamInterface<UnfitFile> {
protected:
    // Any name other than "device" and "fifo" ends in the oversized file, so a new kind needs its
    // own branch before that.
    std::filesystem::path make(std::string_view what) const {
        // Reading it never reaches an end, so a reader that waits for one would not return.
        if (what == "device") return "/dev/zero";
        if (what == "fifo") {
            const auto fifo = dir_ / "game.toml";
            // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not
            // compile in a function that returns a path. No test opens the FIFO for writing, so a
            // plain blocking open for reading would wait.
            EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            return fifo;
        }
        // Over the limit with a valid start; the rest is a hole that takes no disk space.
        const auto file = write("game.toml", test::kValidContent);
        // One byte over is the smallest size to refuse, which tests the limit itself. The size
        // follows the constant but the expected message spells out 4 MiB, so a new limit needs
        // that text changed too.
        std::filesystem::resize_file(file, InputFile::kMaxBytes + 1);
        return file;
    }
};

TEST_P(ContentCheckRefuses, WithOneLine) {
    const auto file = make(GetParam().what);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runContentCheck(file, out, err), 2);
    // Equality, not StartsWith: a second line or any further text fails the test.
    EXPECT_EQ(err.str(), file.string() + ": cannot be read: " + GetParam().problem + "\n");
    EXPECT_EQ(out.str(), "");
}

// The generator turns the names into test names such as
// Unfit/ContentCheckRefuses.WithOneLine/fifo; without it they would end in 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Unfit, ContentCheckRefuses,
                         ::testing::Values(UnfitFile{"device", "it is a device"}, UnfitFile{"fifo", "it is a FIFO"},
                                           UnfitFile{"tooLarge", "larger than the 4 MiB a file may have"}),
                         [](const ::testing::TestParamInfo<UnfitFile>& info) { return std::string(info.param.what); });

// Needs no temporary folder, as it only reads the shipped file. The counts are written out, so
// adding or removing a car, an opponent or a race there means changing them here.
TEST(ShippedContentCheck, Passes) {
    std::ostringstream out;
    std::ostringstream err;
    // On failure the check's own message is printed, which names the faulty line and field.
    EXPECT_EQ(runContentCheck(test::shippedContentFile(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), test::shippedContentFile().string() + ": ok: 6 cars, 12 opponents, 5 races\n");
}

}  // namespace
}  // namespace ss
