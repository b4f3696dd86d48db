/*
 * Runs the prefs commands and checks their exit code, stdout, stderr and effect on the store. Most
 * tests use a store in memory that SetUp fills with one value of each type, one uses a store that
 * refuses writes, and the last group works on a profile folder on disk. The exit codes keep three
 * outcomes apart: 0 for success, 1 for a valid command that could not be carried out, and 2 for
 * bad input, which must leave the store as it was.
 */
#include "app/PrefsCommand.h"

#include "data/PrefsKeys.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace ss {
namespace {

using test::CapturedLog;
using test::TemporaryDirectory;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

// The args begin with the command word, without `prefs` before it. The store is taken by
// reference, so what one call writes is there for the next call in the same test.
Outcome run(const std::vector<std::string>& args, PrefsStore& store) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runPrefsCommand(args, store, out, err);
    return {code, out.str(), err.str()};
}

class PrefsCommandTest : public ::testing::Test {
protected:
    // The list test expects exactly these three entries, so a change here changes its text too.
    // 61.5 has an exact binary form and prints without rounding.
    void SetUp() override {
        store.setInt(std::string(prefs_keys::currency()), 1200);
        store.setFloat(prefs_keys::bestTime(0), 61.5f);
        store.setString(prefs_keys::raceLock("City"), std::string(prefs_values::unlocked));
    }

    MemoryPrefsStore store;
};

TEST_F(PrefsCommandTest, SetThenGetRoundTripsEachType) {
    struct Case {
        std::string key;
        std::string type;
        std::string value;
    };
    // The values sit at the edges of each type: the smallest 32-bit int, a decimal that no float
    // holds exactly, an exponent that must come back in the same spelling, an empty string that
    // prints as a bare newline, and text outside ASCII.
    const Case cases[] = {
        {"Vehicle Number", "int", "-2147483648"}, {"Red0", "float", "0.1"},    {"Best Time3", "float", "1e-05"},
        {"Game Mode", "string", "SINGLE PLAYER"}, {"RaceName1", "string", ""}, {"RaceName2", "string", "Côte d'Azur"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(run({"set", c.key, c.type, c.value}, store).exitCode, 0);
        const Outcome got = run({"get", c.key}, store);
        EXPECT_EQ(got.exitCode, 0);
        EXPECT_EQ(got.out, c.value + "\n");
        EXPECT_EQ(got.err, "");
    }
    // Reading through the typed getters shows that the text was stored as an int, a float and a
    // string. The defaults differ from the stored numbers, so a missing key could not pass.
    EXPECT_EQ(store.getInt(prefs_keys::vehicleNumber(), 0), -2147483648);
    EXPECT_EQ(store.getFloat("Red0", 1.0f), 0.1f);
    EXPECT_EQ(store.getString(prefs_keys::gameMode()), prefs_values::singlePlayer);
}

TEST_F(PrefsCommandTest, FloatsPrintSoTheyReadBackExactly) {
    // The nearest float is 9999.990234375. The command must print the short form 9999.99, which
    // still reads back as the same float.
    const float awkward = 9999.99f;
    store.setFloat(prefs_keys::bestTime(1), awkward);
    const Outcome got = run({"get", "Best Time1"}, store);
    EXPECT_EQ(got.out, "9999.99\n");
    // The newline that get adds is cut off, because a value has to be a number from its first
    // character to its last.
    ASSERT_EQ(run({"set", "Copy", "float", got.out.substr(0, got.out.size() - 1)}, store).exitCode, 0);
    EXPECT_EQ(store.getFloat("Copy", 0.0f), awkward);
}

TEST_F(PrefsCommandTest, ListShowsEveryKeyWithTypeAndValueSorted) {
    const Outcome listed = run({"list"}, store);
    EXPECT_EQ(listed.exitCode, 0);
    // The fixture stores Currency first, yet Best Time0 comes first here, so the order is that of
    // the keys and not of the writes.
    EXPECT_EQ(listed.out, "Best Time0\tfloat\t61.5\nCurrency\tint\t1200\nRaceLockCity\tstring\tUNLOCKED\n");
    EXPECT_EQ(listed.err, "");
}

TEST_F(PrefsCommandTest, ListEscapesTextSoEachLineHasThreeFields) {
    // Removes the fixture's entries, so the one odd entry is the whole output.
    store.deleteAll();
    store.setString("odd\tkey", "line\nbreak\\ and \x01");
    // In the output only the tabs between the fields and the final newline are real. A tab in the
    // key becomes a backslash and t, a backslash is doubled, and the control byte 1 is written as
    // \x01.
    EXPECT_EQ(run({"list"}, store).out, "odd\\tkey\tstring\tline\\nbreak\\\\ and \\x01\n");
}

// The key table is the saved-data format: what `prefs list` shows is what older saves hold.
TEST(PrefsKeyTable, KeysAreStoredUnderTheirExactNames) {
    using namespace prefs_keys;
    MemoryPrefsStore store;
    // The number does not sit in the same place in every key: raceLaps(12) gives "Race 12 Laps",
    // while bestTime(12) gives "Best Time12". Paint adds no part name, so red paint for index 3 is
    // Red3, where the rim gives RedRim3.
    const std::string keys[] = {std::string(currentVersion()),
                                std::string(currency()),
                                std::string(vehicleNumber()),
                                carUnlocked(3),
                                carTopSpeedLevel(3),
                                carTorqueLevel(3),
                                carBrakeLevel(3),
                                carTireTractionLevel(3),
                                carSteerSensitivityLevel(3),
                                colourChannel(ColourPart::Paint, ColourChannel::Red, 3),
                                colourChannel(ColourPart::Glow, ColourChannel::Green, 3),
                                colourChannel(ColourPart::Brake, ColourChannel::Blue, 3),
                                colourChannel(ColourPart::Rim, ColourChannel::Red, 3),
                                colourChannel(ColourPart::Glass, ColourChannel::Green, 3),
                                alphaGlass(3),
                                std::string(raceNumber()),
                                raceLaps(12),
                                raceReward(1),
                                raceReward(3),
                                bestTime(12),
                                raceLock("Night City"),
                                std::string(autoUnlockNextRace()),
                                std::string(numberOfRaces()),
                                raceName(12),
                                std::string(gameMode()),
                                std::string(hostDrop()),
                                std::string(audio()),
                                std::string(quality())};
    // The value is 0 throughout because the names are what is tested. Two helpers that made the
    // same key would leave one line too few below.
    for (const std::string& key : keys) store.setInt(key, 0);
    // Keys sort by byte value: capitals come before small letters, so CURRENTVERSION precedes "Car
    // Unlocked3", and a space comes before letters, so "Race Reward3" precedes "RaceLockNight
    // City".
    EXPECT_EQ(run({"list"}, store).out,
              "AlphaGlass3\tint\t0\nAudio\tint\t0\nAutoUnlockNextRace\tint\t0\nBest Time12\tint\t0\n"
              "BlueBrake3\tint\t0\nCURRENTVERSION\tint\t0\nCar Unlocked3\tint\t0\nCarBrakeLevel3\tint\t0\n"
              "CarSteerSensitivityLevel3\tint\t0\nCarTireTractionLevel3\tint\t0\nCarTopSpeedLevel3\tint\t0\n"
              "CarTorqueLevel3\tint\t0\nCurrency\tint\t0\nGame Mode\tint\t0\nGreenGlass3\tint\t0\n"
              "GreenGlow3\tint\t0\nHOSTDROP\tint\t0\nNumberOfRaces\tint\t0\nQuality\tint\t0\n"
              "Race 12 Laps\tint\t0\nRace Number\tint\t0\nRace Reward1\tint\t0\nRace Reward3\tint\t0\n"
              "RaceLockNight City\tint\t0\nRaceName12\tint\t0\nRed3\tint\t0\nRedRim3\tint\t0\n"
              "Vehicle Number\tint\t0\n");
    // A missing colour does not have one default for every part: glow channels start at 0 and
    // glass channels at 1.
    EXPECT_EQ(prefs_defaults::colourChannel(ColourPart::Glow), 0.0f);
    EXPECT_EQ(prefs_defaults::colourChannel(ColourPart::Glass), 1.0f);
}

TEST_F(PrefsCommandTest, GetOfAnAbsentKeyFailsWithAMessage) {
    const Outcome got = run({"get", "Audio"}, store);
    // The command is well formed and just finds nothing, hence 1 and not the 2 of bad input.
    EXPECT_EQ(got.exitCode, 1);
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, "prefs: no key 'Audio'\n");
}

TEST_F(PrefsCommandTest, EraseRemovesEveryKey) {
    // SetUp has left three entries, so an erase that did nothing would fail the next check.
    EXPECT_EQ(run({"erase"}, store).exitCode, 0);
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(PrefsCommandTest, BadInputIsRefusedInOneLineAndChangesNothing) {
    // The int rows go one step past each end of the 32-bit range and then past 64 bits; 1e39 is
    // above the largest float, about 3.4e38. Byte ff never occurs in UTF-8, and c3 starts a
    // two-byte character that is cut short. The space after \xff ends the escape, which would
    // otherwise take in a following hex digit.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"frobnicate"},
        {"LIST"},
        {"list", "extra"},
        {"get"},
        {"get", "Currency", "extra"},
        {"get", ""},
        {"set", "Currency", "int"},
        {"set", "Currency", "int", "1", "2"},
        {"set", "Currency", "double", "1"},
        {"set", "Currency", "INT", "1"},
        {"set", "Currency", "int", "2147483648"},
        {"set", "Currency", "int", "-2147483649"},
        {"set", "Currency", "int", "99999999999999999999"},
        {"set", "Currency", "int", "12abc"},
        {"set", "Currency", "int", "1.5"},
        {"set", "Currency", "int", " 12"},
        {"set", "Currency", "int", "+12"},
        {"set", "Currency", "int", ""},
        {"set", "Currency", "int", "0x10"},
        {"set", "Best Time0", "float", "fast"},
        {"set", "Best Time0", "float", "0.5s"},
        {"set", "Best Time0", "float", "nan"},
        {"set", "Best Time0", "float", "inf"},
        {"set", "Best Time0", "float", "1e39"},
        {"set", "Best Time0", "float", ""},
        {"set", "", "int", "1"},
        {"set", "bad\xff key", "int", "1"},
        {"set", "Audio", "string", "\xc3"},
        {"set", "Audio", "string", "\xed\xa0\x80"},  // an encoded surrogate
        {"erase", "now"},
        {"set", "multi\nline", "int", "x"},
    };
    // Taken once before the loop, so a row that changes the store also fails the rows after it.
    const std::vector<PrefsEntry> before = store.entries();
    for (const auto& args : cases) {
        std::string shown;
        // The brackets make an empty argument visible as [] in the trace.
        for (const std::string& arg : args) shown += "[" + arg + "]";
        SCOPED_TRACE(shown);
        const Outcome outcome = run(args, store);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.out, "");
        // Stops before back(), which is undefined on an empty string.
        ASSERT_FALSE(outcome.err.empty());
        EXPECT_TRUE(outcome.err.starts_with("prefs: "));
        // The row with a line break in its key is the one that tests this: the key must not split
        // the message.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1);
        EXPECT_EQ(outcome.err.back(), '\n');
        EXPECT_EQ(store.entries(), before);
    }
}

TEST_F(PrefsCommandTest, ErrorsNameTheFaultyInput) {
    // The message separates text that is no number, such as 12abc, from a number that is out of
    // range, such as 2147483648. The usage count leaves out the command word, so `set Red0 int`
    // has 2 arguments. Control characters in a quoted word are escaped, so the tab in the last row
    // shows as a backslash and t.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"set", "Currency", "int", "12abc"}, "prefs: value '12abc' is not a 32-bit int\n"},
        {{"set", "Currency", "int", "2147483648"}, "prefs: value '2147483648' does not fit in a 32-bit int\n"},
        {{"set", "Red0", "float", "0.5s"}, "prefs: value '0.5s' is not a float\n"},
        {{"set", "Red0", "float", "inf"}, "prefs: value 'inf' is not a finite float\n"},
        {{"set", "Red0", "colour", "1"}, "prefs: unknown type 'colour': expected int, float or string\n"},
        {{"set", "Red0", "int"}, "prefs: usage: prefs set KEY int|float|string VALUE (got 2 arguments)\n"},
        {{"get", "multi\nline", "x"}, "prefs: usage: prefs get KEY (got 2 arguments)\n"},
        {{"fetch\tit"}, "prefs: unknown command 'fetch\\tit': expected list, get, set or erase\n"},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(run(args, store).err, message);
}

// A store whose disk refuses every write.
class RefusingStore final : public PrefsStore {
public:
    // The false result is the sole sign of failure, so the command has to look at what the store
    // returns.
    bool set(std::string_view, PrefsValue) override { return false; }
    std::optional<PrefsValue> find(std::string_view) override { return std::nullopt; }
    bool deleteAll() override { return false; }
    std::vector<PrefsEntry> entries() override { return {}; }
};

TEST(PrefsCommandFailures, AFailedWriteIsNotReportedAsSuccess) {
    RefusingStore store;
    // Both commands are valid, so the failure must give 1 and not 2, with something on stderr to
    // explain it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"set", "Currency", "int", "5"}, std::vector<std::string>{"erase"}}) {
        const Outcome outcome = run(args, store);
        EXPECT_EQ(outcome.exitCode, 1) << args[0];
        EXPECT_FALSE(outcome.err.empty()) << args[0];
    }
}

class PrefsCommandOnProfileTest : public ::testing::Test {
protected:
    // This overload of runPrefsCommand gets a folder in place of a store. The fixture keeps no
    // store between calls, so a value can pass from one run to the next only through the files in
    // that folder.
    Outcome runOnProfile(const std::vector<std::string>& args, const std::filesystem::path& profile) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = runPrefsCommand(args, profile, captured.log, out, err);
        return {code, out.str(), err.str()};
    }

    TemporaryDirectory dir;
    CapturedLog captured;
};

TEST_F(PrefsCommandOnProfileTest, ValuesPersistBetweenRuns) {
    ASSERT_EQ(runOnProfile({"set", "Currency", "int", "1500"}, dir.path()).exitCode, 0);
    // A second, separate run has to find the value that the first one left on disk.
    EXPECT_EQ(runOnProfile({"get", "Currency"}, dir.path()).out, "1500\n");
}

TEST_F(PrefsCommandOnProfileTest, BadUsageNeverCreatesAStoreFile) {
    // The folder exists and could hold a store, so the file stays absent only if the value is
    // checked before a store is created.
    EXPECT_EQ(runOnProfile({"set", "Currency", "int", "lots"}, dir.path()).exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / SqlitePrefsStore::fileName));
}

TEST_F(PrefsCommandOnProfileTest, AMissingProfileFailsWithAMessage) {
    // The folder named here is never made. The command itself is valid, so this counts as a
    // failure with code 1, and the message has to name the path.
    const Outcome outcome = runOnProfile({"list"}, dir.path() / "absent");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("absent"), std::string::npos);
}

}  // namespace
}  // namespace ss
