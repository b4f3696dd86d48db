// `slipstream sim` as the command line runs it: bad values stop it with one line and exit code 2
// before anything plays, the content's own limits are accepted, and a short cycle goes from the
// garage through a race and back, printing its JSON lines and leaving the prize and the best
// time in the profile, while the player's own saves stay untouched.
#include "app/Application.h"
#include "app/ContentCommand.h"
#include "app/InProcessCommand.h"
#include "app/LaunchOptions.h"
#include "app/SimCommand.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/store/ProfileStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ss {
namespace {

using test::TemporaryDirectory;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using test::Outcome;
using test::slipstream;

// A newline at the end of the text adds no empty last line, and empty text gives an empty list;
// the line counts checked below rely on both.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// The text of a field's value in one of the command's JSON lines, e.g. "2" or "true".
std::string field(const std::string& line, const std::string& name) {
    std::smatch match;
    // The quoted form is tried first, so a string containing a comma or brace is kept whole,
    // quotes included; other values run up to the next comma or brace. From {"cycle": 1, "scene":
    // "0Harbour"} this takes 1 and "0Harbour" with its quotes. The name is matched with its quotes
    // too, so "cycle" does not find "cycles". The first match wins, and a missing field gives
    // (none), which makes std::stoi and std::stof throw.
    if (!std::regex_search(line, match, std::regex("\"" + name + "\": (\"[^\"]*\"|[^,}]+)"))) return "(none)";
    return match[1];
}

// The content is loaded on the first call and shared from then on, so the references the tests
// take into it stay valid.
const GameData& content() {
    static const GameData data = loadGameDataOrThrow(Application::defaultContentFile());
    return data;
}

TEST(SimCommandTest, BadValuesStopWithOneLineNamingTheOption) {
    const RaceData& races = content().raceData;
    const int last = races.numberOfRaces - 1;
    // Limits come from the content, so the cases stay just past the edge when the content changes:
    // a lap limit of 5 makes this 6.
    const std::string tooManyLaps = std::to_string(races.lapLimit[static_cast<std::size_t>(last)] + 1);
    // The case using this gives no --race, so it leans on race 0 being the default.
    const std::string tooManyRacers = std::to_string(races.racerLimit[0] + 1);
    struct Case {
        std::vector<std::string> words;
        std::string names;  // what the first line of the error must mention
    };
    // Races and cars count from 0, so the number of races is itself the first index out of range.
    // The value nan needs a case of its own because each ordered comparison with it is false, and
    // a plain "not above zero" test would let it through. The last two cases are options that do
    // not go with sim, one of them placed before the command word.
    const Case cases[] = {
        {{"sim", "--race", std::to_string(races.numberOfRaces)}, "--race"},
        {{"sim", "--race", "-1"}, "--race"},
        {{"sim", "--car", std::to_string(content().playableVehicles.numberOfCars)}, "--car"},
        {{"sim", "--car", "-1"}, "--car"},
        {{"sim", "--laps", "0"}, "--laps"},
        {{"sim", "--race", std::to_string(last), "--laps", tooManyLaps}, "--laps"},
        {{"sim", "--racers", "0"}, "--racers"},
        {{"sim", "--racers", tooManyRacers}, "--racers"},
        {{"sim", "--cycles", "0"}, "--cycles"},
        {{"sim", "--time-limit", "0"}, "--time-limit"},
        {{"sim", "--time-limit", "-5"}, "--time-limit"},
        {{"sim", "--time-limit", "nan"}, "--time-limit"},
        {{"sim", "--laps", "two"}, "--laps"},
        {{"sim", "--script", "race.txt"}, "--script"},
        {{"--frames", "10", "sim"}, "--frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const Outcome outcome = slipstream(c.words);
        EXPECT_EQ(outcome.exitCode, 2);
        // Nothing on the output shows that no cycle was reported before the refusal.
        EXPECT_EQ(outcome.out, "");
        const std::vector<std::string> errorLines = lines(outcome.err);
        // Stops here when there is no error text, since the checks below read the first line.
        ASSERT_FALSE(errorLines.empty());
        EXPECT_THAT(errorLines[0], StartsWith("slipstream: "));
        EXPECT_THAT(errorLines[0], HasSubstr(c.names));
    }
}

TEST(SimCommandTest, TheContentsOwnLimitsAreAccepted) {
    const RaceData& races = content().raceData;
    const int last = races.numberOfRaces - 1;
    const auto lastRace = static_cast<std::size_t>(last);
    // The upper edge: the last race and last car by index, with that race's own lap and racer
    // limits. One more of any of these is out of range.
    SimOptions edges;
    edges.cycle.race = last;
    edges.cycle.car = content().playableVehicles.numberOfCars - 1;
    edges.cycle.laps = races.lapLimit[lastRace];
    edges.cycle.racers = races.racerLimit[lastRace];
    // An empty string means the options are accepted; otherwise the result is the complaint.
    EXPECT_EQ(checkSimOptions(edges, content()), "");
    // The lower edge is 1 for both, as 0 is refused in the test above.
    edges.cycle.laps = 1;
    edges.cycle.racers = 1;
    EXPECT_EQ(checkSimOptions(edges, content()), "");
    EXPECT_EQ(checkSimOptions(SimOptions{}, content()), "");
}

using SimRunTest = test::PrivateHomeTest;

TEST_F(SimRunTest, AShortCycleRacesAndLeavesThePrizeAndTheBestTimeInTheProfile) {
    const Outcome outcome =
        slipstream({"sim", "--race", "0", "--laps", "1", "--racers", "2", "--profile-dir", profile.path().string()});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::vector<std::string> json = lines(outcome.out);
    // One line for the single cycle and one for the summary.
    ASSERT_EQ(json.size(), 2u) << outcome.out;
    const std::string& cycle = json[0];
    EXPECT_EQ(field(cycle, "cycle"), "1");
    EXPECT_EQ(field(cycle, "scene"), "\"0Harbour\"");
    // Must hold before the standing is read: an unfinished race prints null there, and std::stoi
    // would throw on it.
    ASSERT_EQ(field(cycle, "finished"), "true") << cycle;
    const int standing = std::stoi(field(cycle, "standing"));
    ASSERT_TRUE(standing == 1 || standing == 2) << cycle;
    // The player may come first or second, and the expected prize follows the result, so the test
    // does not depend on who wins. It is twice the content's figure: a first prize of 500 would
    // pay 1000.
    const std::int32_t prize = standing == 1 ? content().raceData.firstPrize[0] * 2
                                             : content().raceData.secondPrize[0] * 2;
    // The profile is new, so the balance is the starting currency plus this one prize: 1000 and a
    // prize of 400 would give 1400.
    const std::int32_t balance = content().playableVehicles.startingCurrency + prize;
    EXPECT_EQ(field(cycle, "reward"), std::to_string(prize));
    EXPECT_EQ(field(cycle, "balance"), std::to_string(balance));
    const float finish = std::stof(field(cycle, "finishSeconds"));
    EXPECT_GT(finish, 0.0f);
    // The first finish on a new profile is also its best time. Both are compared as printed text,
    // so they must agree to the last digit.
    EXPECT_EQ(field(cycle, "bestTime"), field(cycle, "finishSeconds"));
    // The race goes on for some time after the player has crossed the line.
    EXPECT_GT(std::stof(field(cycle, "raceSeconds")), finish);
    EXPECT_GT(std::stoll(field(cycle, "rssKiB")), 0);
    EXPECT_EQ(field(json[1], "summary"), "true");
    EXPECT_EQ(field(json[1], "cycles"), "1");

    Log log;
    log.setLevel(Log::Level::Silent);
    // Opened from the folder after the command has returned, so the values below are those the run
    // left in the profile. The fallbacks passed to the getters differ from the expected values, so
    // a missing key fails the check.
    const std::unique_ptr<PrefsStore> store = openProfileStore(profile.path(), log);
    EXPECT_EQ(store->getInt(prefs_keys::currency(), 0), balance);
    // The finish was read back from printed text, so a small rounding difference is allowed.
    EXPECT_NEAR(store->getFloat(prefs_keys::bestTime(0), 0.0f), finish, 0.001f);
    // Twice the first prize is expected here even when the player came second, unlike the balance
    // above.
    EXPECT_EQ(store->getInt(prefs_keys::raceReward(1), 0), content().raceData.firstPrize[0] * 2);
    // A run given a profile folder must not create the default one under the home folder as well.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "data"));
}

// Without --profile-dir the run plays on a profile of its own, removed at the end; a time limit
// cuts the race short and still brings the garage back.
TEST_F(SimRunTest, WithoutAProfileDirectoryThePlayersSavesStayUntouched) {
    // One second is too short to finish, so both cycles end on the limit and report no standing.
    const Outcome outcome = slipstream({"sim", "--racers", "2", "--cycles", "2", "--time-limit", "1"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::vector<std::string> json = lines(outcome.out);
    // Two cycle lines and the summary.
    ASSERT_EQ(json.size(), 3u) << outcome.out;
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_EQ(field(json[static_cast<std::size_t>(cycle)], "cycle"), std::to_string(cycle + 1));
        EXPECT_EQ(field(json[static_cast<std::size_t>(cycle)], "finished"), "false");
        EXPECT_EQ(field(json[static_cast<std::size_t>(cycle)], "standing"), "null");
    }
    EXPECT_FALSE(std::filesystem::exists(home.path() / "data"));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

// The race report: each cycle's line names the set-up and the seed, and has an entry for every
// racer in grid order with its car, its result and how it raced.
std::vector<std::string> racerEntries(const std::string& line) {
    std::vector<std::string> entries;
    // An entry ends at the first closing brace, so this works only while entries hold no nested
    // objects.
    const std::regex entry("\\{\"name\": [^}]*\\}");
    // Searches only from this key on, so an earlier object in the line cannot be counted as a
    // racer. Without the key, find returns npos and substr throws std::out_of_range, which fails
    // the test.
    const std::string report = line.substr(line.find("\"racersResult\""));
    // The iterator refers to both the text and the pattern without copying them, so report and
    // entry must be named variables that outlive the loop.
    for (auto it = std::sregex_iterator(report.begin(), report.end(), entry); it != std::sregex_iterator(); ++it)
        entries.push_back(it->str());
    return entries;
}

TEST_F(SimRunTest, TheRaceReportHasEveryRacersResultAndTheSeedGivenAfterTheCommand) {
    const Outcome outcome = slipstream({"sim", "--seed", "3", "--race", "0", "--laps", "1", "--racers", "3"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::string cycle = lines(outcome.out).at(0);
    EXPECT_EQ(field(cycle, "seed"), "3");
    EXPECT_EQ(field(cycle, "laps"), "1");
    EXPECT_EQ(field(cycle, "racers"), "3");
    const float raced = std::stof(field(cycle, "simulatedSeconds"));
    // Two fields of the line give the length of the race and must agree within a hundredth of a
    // second.
    EXPECT_NEAR(raced, std::stof(field(cycle, "raceSeconds")), 0.01f);

    const std::vector<std::string> racers = racerEntries(cycle);
    ASSERT_EQ(racers.size(), 3u) << cycle;
    const OpponentVehicles& opponents = content().opponentVehicles;
    // Expected grid order: the player in slot 0, then the opponents in the order the content lists
    // them.
    const std::string cars[] = {content().playableVehicles.vehicleNames[0], opponents.vehicles[0].model,
                                opponents.vehicles[1].model};
    const std::string names[] = {content().playableVehicles.playerName, opponents.opponentNames[0],
                                 opponents.opponentNames[1]};
    std::vector<int> standings;
    for (std::size_t slot = 0; slot < racers.size(); ++slot) {
        const std::string& racer = racers[slot];
        SCOPED_TRACE(racer);
        EXPECT_EQ(field(racer, "name"), "\"" + names[slot] + "\"");
        EXPECT_EQ(field(racer, "car"), "\"" + cars[slot] + "\"");
        EXPECT_EQ(field(racer, "gridSlot"), std::to_string(slot));
        // The standing and the times below can be read as numbers only for a racer that finished.
        ASSERT_EQ(field(racer, "finished"), "true");
        standings.push_back(std::stoi(field(racer, "finalStanding")));
        const float finish = std::stof(field(racer, "finishTime"));
        EXPECT_GT(finish, 0.0f);
        // The race lasts until after the last racer's finish, so each finish time lies below its
        // length.
        EXPECT_LT(finish, raced);
        EXPECT_NEAR(std::stof(field(racer, "bestLap")), finish, 0.05f) << "one lap: the best is the whole race";
        // These may well be 0; the check is that each is present and a whole number that is not
        // negative.
        for (const char* count : {"resets", "overtakes", "contacts"})
            EXPECT_GE(std::stoi(field(racer, count)), 0) << count;
        const float offRoad = std::stof(field(racer, "offRoadSeconds"));
        EXPECT_GE(offRoad, 0.0f);
        EXPECT_LT(offRoad, finish);
    }
    // Grid order says nothing about the result, so the standings are sorted first. Getting exactly
    // 1, 2, 3 then rules out ties, gaps and repeated places.
    std::sort(standings.begin(), standings.end());
    EXPECT_EQ(standings, (std::vector<int>{1, 2, 3}));

    // The seed is accepted before the command word as well. Only that field matters here, so the
    // time limit keeps the run short.
    const Outcome before = slipstream({"--seed", "3", "sim", "--racers", "2", "--time-limit", "1"});
    ASSERT_EQ(before.exitCode, 0) << before.err;
    EXPECT_EQ(field(lines(before.out).at(0), "seed"), "3");
}

// A race scene started directly races the laps and racers asked for; they need a race scene
// and must be ones the garage offers.
TEST_F(SimRunTest, ARaceSceneStartsDirectlyWithTheLapsAndRacersAskedFor) {
    const Outcome started = slipstream({"--headless", "--scene", "1Canyon", "--laps", "2", "--racers", "3", "--frames",
                                        "5", "--profile-dir", profile.path().string()});
    ASSERT_EQ(started.exitCode, 0) << started.err;
    Log log;
    log.setLevel(Log::Level::Silent);
    const std::unique_ptr<PrefsStore> store = openProfileStore(profile.path(), log);
    // Scene 1Canyon is race 1, and its laps are stored under that same index. The fallbacks -1 and
    // 0 cannot pass for the expected values.
    EXPECT_EQ(store->getInt(prefs_keys::raceNumber(), -1), 1);
    EXPECT_EQ(store->getInt(prefs_keys::raceLaps(1), 0), 2);

    const std::string tooMany = std::to_string(content().raceData.racerLimit[0] + 1);
    // In order: a scene that is not a race, no scene at all, one racer more than race 0 allows,
    // and no laps.
    const std::vector<std::string> refused[] = {
        {"--headless", "--scene", "Garage", "--laps", "2"},
        {"--headless", "--laps", "2"},
        {"--headless", "--scene", "0Harbour", "--racers", tooMany},
        {"--headless", "--scene", "0Harbour", "--laps", "0"},
    };
    for (const std::vector<std::string>& words : refused) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const Outcome outcome = slipstream(words);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_THAT(outcome.err, StartsWith("slipstream: "));
    }
}

}  // namespace
}  // namespace ss
