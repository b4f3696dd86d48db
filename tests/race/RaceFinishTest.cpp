#include "RaceFixture.h"

#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
#include "ai/WaypointProgressTracker.h"
#include "data/PrefsKeys.h"
#include "platform/render/MeshRenderer.h"
#include "race/RaceClockText.h"
#include "vehicle/CarUserControl.h"

#include <limits>
#include <optional>

namespace ss::testing {
namespace {

// The player finishes race 0 (2 laps, 3 racers, or more when a case asks) in a chosen place.
class RaceFinishTest : public RaceFixture {
protected:
    void race(int racers = 3, int storedRace = 0) {
        store->setInt(prefs_keys::raceNumber(), storedRace);
        // Rewards are keyed by standing from 1 to 3, while the race number and the arrays below
        // count from 0.
        store->setInt(prefs_keys::raceReward(1), 500);
        store->setInt(prefs_keys::raceReward(2), 250);
        store->setInt(prefs_keys::raceReward(3), 100);
        data.raceData.numberOfRacers[static_cast<std::size_t>(storedRace)] = racers;
        // A single lap, so one driveLaps call of one lap finishes the race.
        data.raceData.raceLaps[static_cast<std::size_t>(storedRace)] = 1;
        buildRace();
        releaseCars();
    }
    // Ranks the player in `standing` for the next frame, then lets the player cross the line.
    // `clock` sets the race clock just before the crossing.
    void finishPlayerIn(int standing, std::optional<float> clock = std::nullopt) {
        std::vector<float> scores(static_cast<std::size_t>(manager().racerCount()), 0.0f);
        for (std::size_t i = 0; i < scores.size(); ++i) scores[i] = static_cast<float>(scores.size() - i) * 10.0f;
        // Opponents rank in index order; the player slots in at `standing`.
        scores[0] = static_cast<float>(scores.size() - static_cast<std::size_t>(standing)) * 10.0f + 5.0f;
        setScores(scores);
        // Positions are worked out during a frame, so the scores need one before the crossing.
        frames(1);
        ASSERT_EQ(racer(0).position, standing);
        // Set after the ranking frame, which would otherwise advance the clock. driveLaps runs no
        // frame, so the finish time is exactly this value.
        if (clock) manager().gameTime = *clock;
        driveLaps(0, 1);
    }
    std::optional<int> storedInt(std::string_view key) {
        auto value = store->find(key);
        // An empty result means the key was never written, which a default value could not tell
        // apart from a stored one. std::get throws if the key holds another type.
        if (!value) return std::nullopt;
        return std::get<std::int32_t>(*value);
    }
    bool shown(const Ref<GameObject>& window) { return window->activeSelf(); }
};

struct PrizeCase {
    int standing;
    int prize;           // 0: none
    const char* window;  // the podium window shown, if any
    bool raceLostWindow;
};

class PrizeTest : public RaceFinishTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(PrizeTest, PrizeOfTheStandingIsPaidStoredAndShown) {
    const PrizeCase& c = GetParam();
    store->setInt(prefs_keys::currency(), 2000);
    // Eight racers, so that each standing in the table can be reached.
    race(8);
    finishPlayerIn(c.standing);
    EXPECT_EQ(racer(0).finalStanding, c.standing);
    EXPECT_EQ(textOf(hud().finalStanding), fmt::format("Final Standing: {}", c.standing));
    // The balance is kept both in the race data and in the store, and the prize has to reach both.
    EXPECT_EQ(data.raceData.currency, 2000 + c.prize);
    EXPECT_EQ(storedInt(prefs_keys::currency()), 2000 + c.prize);
    EXPECT_EQ(textOf(hud().rewardText), c.prize ? fmt::format("Reward: ${}", c.prize) : "");
    for (const char* name : {"First Window", "Second Window", "Third Window"}) {
        EXPECT_EQ(object(name).activeSelf(), c.window && std::string(c.window) == name) << name;
    }
    EXPECT_EQ(shown(hud().raceLostWindow), c.raceLostWindow);
    EXPECT_TRUE(shown(hud().raceCompleteWindow));
    EXPECT_FALSE(shown(hud().racePositionWindow));
    EXPECT_FALSE(shown(hud().miniMap));
    EXPECT_FALSE(shown(hud().miniMapBorder));
    EXPECT_FALSE(shown(hud().WaypointArrow));
}

INSTANTIATE_TEST_SUITE_P(Standings, PrizeTest,
                         ::testing::Values(PrizeCase{1, 500, "First Window", false},
                                           PrizeCase{2, 250, "Second Window", false},
                                           PrizeCase{3, 100, "Third Window", false}, PrizeCase{4, 0, nullptr, true},
                                           PrizeCase{5, 0, nullptr, true}, PrizeCase{6, 0, nullptr, false},
                                           PrizeCase{8, 0, nullptr, false}));

TEST_F(RaceFinishTest, NeverSavedBalanceStartsFromTheStartingCurrency) {
    race();
    finishPlayerIn(1);
    EXPECT_EQ(storedInt(prefs_keys::currency()), 1000 + 500);
}

TEST_F(RaceFinishTest, PrizeOnAHugeBalanceSaturatesInsteadOfWrappingRound) {
    // 100 below the maximum, so the 500 prize cannot fit and the balance stops at the maximum.
    store->setInt(prefs_keys::currency(), std::numeric_limits<std::int32_t>::max() - 100);
    race();
    finishPlayerIn(1);
    EXPECT_EQ(storedInt(prefs_keys::currency()), std::numeric_limits<std::int32_t>::max());
}

TEST_F(RaceFinishTest, NothingIsPaidOrStoredWhenNoPrizePlace) {
    race(4);
    finishPlayerIn(4);
    // Without a prize the balance is not even written, so the key stays missing.
    EXPECT_EQ(storedInt(prefs_keys::currency()), std::nullopt);
    EXPECT_EQ(storedInt(prefs_keys::raceNumber()), 0);
    EXPECT_FALSE(shown(hud().nextLevelButton));
}

TEST_F(RaceFinishTest, ComputerTakesOverThePlayersCar) {
    race();
    EXPECT_TRUE(manager().playerController->enabled());
    finishPlayerIn(2);
    EXPECT_TRUE(racer(0).finishedRace);
    EXPECT_TRUE(racer(0).aIController->enabled());
    EXPECT_TRUE(racer(0).waypointController->enabled());
    EXPECT_FALSE(manager().playerController->enabled());
    EXPECT_FALSE(racer(0).aIHelper->enabled());  // the race never switches the helper
}

TEST_F(RaceFinishTest, FinishTimeIsTheRaceClockAndTheClockRunsOn) {
    race();
    frames(125);
    finishPlayerIn(1);
    const float finish = racer(0).finishTime;
    EXPECT_EQ(finish, manager().gameTime);
    EXPECT_EQ(textOf(hud().completeTime), "Finish Time: " + RaceClockText::format(finish));
    frames(10);
    EXPECT_GT(manager().gameTime, finish);
    EXPECT_EQ(racer(0).finishTime, finish);
    EXPECT_EQ(textOf(hud().timerText), RaceClockText::format(finish));  // the HUD's clock stopped with the player
}

// The result owns the screen: the pause key (the fixture's "p"; in the game Escape, which also
// closes the advert over the result) pauses no more once the player has finished.
TEST_F(RaceFinishTest, ThePauseKeyDoesNotPauseOverTheResult) {
    race();
    finishPlayerIn(1);
    ASSERT_TRUE(shown(hud().raceCompleteWindow));
    pressKey("p");
    EXPECT_FALSE(manager().gamePaused);
    EXPECT_FALSE(shown(hud().pauseWindow));
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(RaceFinishTest, StartFinishMarkerIsShownAgainAndTheArrowKeepsPointingAtIt) {
    race();
    finishPlayerIn(1);
    EXPECT_EQ(racer(0).currentWaypoint.get(), &waypoint(kWaypointCount));
    EXPECT_TRUE(waypoint(kWaypointCount).getComponent<MeshRenderer>()->enabled());
    // Just past the line, facing on: the line is behind the car.
    car(0).transform().setPosition(waypoint(kWaypointCount).transform().position() + Vec3(0, 0, 10));
    frames(1);
    EXPECT_TRUE(manager().wrongWay);
    EXPECT_FALSE(hud().wrongWayWarning->activeSelf());  // not through the result window
}

TEST_F(RaceFinishTest, OpponentsFinishOnTheirOwnAndKeepTheirStanding) {
    race();
    // Racer 2 is second behind racer 1 when it finishes. The later scores put it first, which may
    // change its live position but not the standing it finished with.
    setScores({0, 30, 20});
    frames(1);
    driveLaps(2, 1);
    EXPECT_TRUE(racer(2).finishedRace);
    EXPECT_EQ(racer(2).finalStanding, 2);
    EXPECT_EQ(storedInt(prefs_keys::currency()), std::nullopt);
    EXPECT_FALSE(shown(hud().raceCompleteWindow));
    setScores({0, 30, 40});
    frames(2);
    EXPECT_EQ(racer(2).position, 1);
    EXPECT_EQ(racer(2).finalStanding, 2);
}

struct BestTimeCase {
    std::optional<float> stored;
    float finish;
    float expected;
};

class BestTimeTest : public RaceFinishTest, public ::testing::WithParamInterface<BestTimeCase> {};

// Equal times do not count as beaten. With nothing stored the time to beat is 9999.99, so
// finishing in exactly that stores nothing and the lookup returns its -1 default.
TEST_P(BestTimeTest, BestTimeIsStoredOnlyWhenBeaten) {
    const BestTimeCase& c = GetParam();
    if (c.stored) store->setFloat(prefs_keys::bestTime(0), *c.stored);
    race(4);
    finishPlayerIn(4, c.finish);  // no prize: the best time counts at any standing
    EXPECT_EQ(store->getFloat(prefs_keys::bestTime(0), -1.0f), c.expected);
    // The race data holds the best time read at the start; a new record goes to the store alone.
    EXPECT_EQ(data.raceData.bestTime, c.stored.value_or(9999.99f));  // the start value is kept
}

INSTANTIATE_TEST_SUITE_P(Times, BestTimeTest,
                         ::testing::Values(BestTimeCase{std::nullopt, 80.0f, 80.0f},
                                           BestTimeCase{std::nullopt, 9999.99f, -1.0f},
                                           BestTimeCase{90.0f, 80.0f, 80.0f}, BestTimeCase{80.0f, 80.0f, 80.0f},
                                           BestTimeCase{70.0f, 80.0f, 70.0f}));

struct UnlockCase {
    const char* autoUnlock;  // null: not stored
    int race;
    bool unlocks;
};

class NextRaceUnlockTest : public RaceFinishTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(NextRaceUnlockTest, TopThreeFinishUnlocksAndSelectsTheNextRaceOnlyWhenAsked) {
    const UnlockCase& c = GetParam();
    if (c.autoUnlock) store->setString(prefs_keys::autoUnlockNextRace(), c.autoUnlock);
    race(3, c.race);
    // Third is the lowest paid place, so it shows that any podium finish is enough to unlock.
    finishPlayerIn(3);
    EXPECT_EQ(storedInt(prefs_keys::currency()), 1000 + 100);  // paid either way
    EXPECT_EQ(shown(hud().nextLevelButton), c.unlocks);
    EXPECT_EQ(storedInt(prefs_keys::raceNumber()), c.unlocks ? c.race + 1 : c.race);
    // The bound is checked first because race 2 has no following entry in raceNames.
    const std::string next = c.race + 1 < 3 ? data.raceData.raceNames[static_cast<std::size_t>(c.race + 1)] : "";
    EXPECT_EQ(store->getString(prefs_keys::raceLock(next)), c.unlocks ? "UNLOCKED" : "");
}

// The setting has to be exactly "TRUE": lower case, "FALSE" and a missing value all leave the next
// race locked and the current one selected.
INSTANTIATE_TEST_SUITE_P(Settings, NextRaceUnlockTest,
                         ::testing::Values(UnlockCase{"TRUE", 0, true}, UnlockCase{"TRUE", 1, true},
                                           UnlockCase{"TRUE", 2, false},  // the last race
                                           UnlockCase{"FALSE", 0, false}, UnlockCase{"true", 0, false},
                                           UnlockCase{nullptr, 0, false}));

// A podium finish selects the next race for the garage; Restart still races the race just driven.
TEST_F(RaceFinishTest, RestartAfterAPodiumFinishRacesTheSameRaceAgain) {
    store->setString(prefs_keys::autoUnlockNextRace(), "TRUE");
    race(3, 0);
    finishPlayerIn(1);
    ASSERT_EQ(storedInt(prefs_keys::raceNumber()), 1);
    manager().RestartButton();
    EXPECT_EQ(storedInt(prefs_keys::raceNumber()), 0);
}

// Next Race starts the next race as the garage would: with the prizes its stored laps and its
// racers give, not the ones of the race just driven.
TEST_F(RaceFinishTest, NextRaceStoresThePrizesOfTheNextRacesSetUp) {
    store->setString(prefs_keys::autoUnlockNextRace(), "TRUE");
    store->setInt(prefs_keys::raceLaps(1), 4);
    race(3, 0);
    finishPlayerIn(1);
    ASSERT_TRUE(manager().callOperation("LoadNextLevelButton"));
    const RaceData& races = data.raceData;
    const int racers = races.numberOfRacers[1];
    EXPECT_EQ(storedInt(prefs_keys::raceNumber()), 1);
    EXPECT_EQ(storedInt(prefs_keys::raceReward(1)), races.firstPrize[1] * 4 * racers);
    EXPECT_EQ(storedInt(prefs_keys::raceReward(2)), races.secondPrize[1] * 4 * racers);
    EXPECT_EQ(storedInt(prefs_keys::raceReward(3)), races.thirdPrize[1] * 4 * racers);
}

}  // namespace
}  // namespace ss::testing
