/*
 * Drives the race selection window through the manager's button methods: paging, unlocking,
 * changing laps and racers, and launching a race, free drive or the multiplayer lobby. The fixture
 * opens the window before each test body runs. A call changes the manager and the shared race
 * data, and the tests then compare these with the labels, windows, sounds and store. Tests that
 * change saved values call startGarage() again, because locks and balance are read at start-up.
 * Launches also need engine time to pass before the active scene changes.
 */
#include "garage/GarageFixture.h"

#include <gmock/gmock.h>

#include <ostream>

#include <limits>
#include <string>

namespace ss::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class RaceSelectionTest : public GarageTest {
protected:
    // Leaves race 0 on display with the race window open. Two select sounds have already played by
    // then, so later tests compare sound counts with a value taken beforehand.
    void SetUp() override {
        startGarage();
        garage().Button_Play();
        garage().Button_RaceSelection();
    }
};

TEST_F(RaceSelectionTest, WindowOpensAndClosesWithTheGarageWindow) {
    EXPECT_TRUE(shown(&Ui::racesWindow));
    EXPECT_FALSE(shown(&Ui::garageWindow));
    EXPECT_FALSE(shown(&Ui::nextCarButton));
    EXPECT_EQ(selectSounds(), 2);  // Button_Play, then this
    // The same button closes the window again, this time with the back sound, and brings back the
    // car paging buttons that were hidden while it was open.
    garage().Button_RaceSelection();
    EXPECT_FALSE(shown(&Ui::racesWindow));
    EXPECT_TRUE(shown(&Ui::garageWindow));
    EXPECT_TRUE(shown(&Ui::previousCarButton));
    EXPECT_EQ(backSounds(), 1);
}

TEST_F(RaceSelectionTest, ALockedRaceShowsItsUnlockPriceAndKeepsThePrizeText) {
    // Canyon has 2 laps and 2 racers, so its labels change at once, but the lock keeps its prizes
    // from being written.
    garage().NextRace();
    EXPECT_EQ(garage().raceNumber, 1);
    EXPECT_EQ(shownStates(garage().raceImage), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(text(&Ui::raceNameText), "Canyon");
    EXPECT_EQ(text(&Ui::lapText), "Laps\n2");
    EXPECT_EQ(text(&Ui::numberOfRacersText), "Racers\n2");
    EXPECT_TRUE(shown(&Ui::raceLockedIcon));
    EXPECT_FALSE(shown(&Ui::raceDetails));
    EXPECT_EQ(text(&Ui::unlockLevelButtonText), "Unlock\n$2,000");
    EXPECT_EQ(text(&Ui::selectRaceText), "Locked");
    EXPECT_EQ(text(&Ui::unlockLevelText), "Unlock Canyon\nfor\n$2,000");
    EXPECT_EQ(text(&Ui::rewardText), "\n$1,200\n$600\n$300");  // still race 0's
}

TEST_F(RaceSelectionTest, PagingWrapsAroundBothWays) {
    // With three races the steps go 0, 1, 2 and back to 0; one step back from 0 then lands on 2.
    garage().NextRace();
    garage().NextRace();
    garage().NextRace();
    EXPECT_EQ(garage().raceNumber, 0);
    EXPECT_EQ(text(&Ui::selectRaceText), "Select Race");
    EXPECT_FALSE(shown(&Ui::raceLockedIcon));
    EXPECT_TRUE(shown(&Ui::raceDetails));
    garage().PreviousRace();
    EXPECT_EQ(garage().raceNumber, 2);
    EXPECT_EQ(shownStates(garage().raceImage), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(text(&Ui::unlockLevelText), "Unlock Summit\nfor\n$3,000");
}

// Paging back onto an open race shows its prize panel again, with its own amounts.
TEST_F(RaceSelectionTest, PagingBackOntoAnUnlockedRaceShowsItsPrizePanel) {
    garage().NextRace();      // locked: hides raceDetails
    garage().PreviousRace();  // race 0
    EXPECT_TRUE(shown(&Ui::raceDetails));
    EXPECT_EQ(text(&Ui::rewardText), "\n$1,200\n$600\n$300");
    EXPECT_TRUE(shown(&Ui::raceDetailsWindow));
    EXPECT_FALSE(shown(&Ui::raceLockedIcon));
    EXPECT_EQ(text(&Ui::selectRaceText), "Select Race");
}

TEST_F(RaceSelectionTest, UnlockingARaceIsStoredByItsName) {
    garage().NextRace();
    // Taken after NextRace(), so any sound made by paging is not counted as one of the unlock's.
    const int soundsBefore = selectSounds();
    garage().UnlockRaceButton();
    EXPECT_TRUE(shown(&Ui::unlockRaceConfirmWindow));
    EXPECT_EQ(selectSounds(), soundsBefore);  // no sound
    garage().AcceptPurchaseUnlockRace();
    EXPECT_EQ(selectSounds(), soundsBefore + 1);
    // The key holds the race's name, not its number, so a purchase stays with the race if its
    // position in the list changes.
    EXPECT_EQ(store->getString(keys::raceLock("Canyon")), "UNLOCKED");
    EXPECT_FALSE(data.raceData.raceLocked[1]);
    // 10,000 − 2,000 = 8,000. Memory, store and label have to agree, because the next start trusts
    // the store alone.
    EXPECT_EQ(garage().currency, 8000);
    EXPECT_EQ(store->getInt(keys::currency()), 8000);
    EXPECT_EQ(text(&Ui::currencyText), "8,000");
    EXPECT_FALSE(shown(&Ui::raceLockedIcon));
    EXPECT_TRUE(shown(&Ui::raceDetailsWindow));
    EXPECT_TRUE(shown(&Ui::raceDetails)) << "the prize panel of the race just unlocked";
    EXPECT_FALSE(shown(&Ui::unlockRaceConfirmWindow));
    EXPECT_EQ(text(&Ui::selectRaceText), "Select Race");
    // Accepting the purchase also rewrites the prizes, which paging had left at race 0's. Canyon's
    // 2 × 2 = 4 gives 150 × 4 = 600 and 75 × 4 = 300; with two racers there is no third place,
    // hence $0.
    EXPECT_EQ(text(&Ui::rewardText), "\n$600\n$300\n$0");  // Canyon: 2 laps, 2 racers

    // Puts the configured locks back, so the open race after the restart can only come from the
    // saved entry.
    data.raceData.raceLocked = {false, true, true};  // a new run of the game
    startGarage();
    EXPECT_FALSE(data.raceData.raceLocked[1]);
    EXPECT_TRUE(data.raceData.raceLocked[2]);
}

// The balance saved between runs is exactly Canyon's unlock price: the race unlocks and nothing is
// left, on screen, in the store and on the next start.
TEST_F(RaceSelectionTest, ExactlyTheUnlockPriceUnlocksTheRaceAndLeavesNothing) {
    // The fixture has already started the garage once, which stored the current layout version, so
    // this balance survives the second start.
    store->setInt(keys::currency(), 2000);
    startGarage();
    garage().Button_Play();
    garage().Button_RaceSelection();
    garage().NextRace();
    garage().UnlockRaceButton();
    EXPECT_TRUE(shown(&Ui::unlockRaceConfirmWindow));
    garage().AcceptPurchaseUnlockRace();
    EXPECT_EQ(store->getString(keys::raceLock("Canyon")), "UNLOCKED");
    EXPECT_FALSE(data.raceData.raceLocked[1]);
    EXPECT_FALSE(shown(&Ui::raceLockedIcon));
    EXPECT_EQ(garage().currency, 0);
    // The default of −1 tells a saved zero from a missing key.
    EXPECT_EQ(store->getInt(keys::currency(), -1), 0);
    EXPECT_EQ(text(&Ui::currencyText), "0");
    // A saved balance of 0 is a real balance: a start must not replace it with the starting
    // 10,000.
    startGarage();
    EXPECT_EQ(garage().currency, 0);
}

TEST_F(RaceSelectionTest, UnlockWithoutEnoughMoneyDoesNothing) {
    garage().NextRace();
    // One short of Canyon's price of 2,000. It is set in memory only, which is the balance the
    // button checks, and the refusal comes before the confirmation window opens.
    garage().currency = 1999;
    garage().UnlockRaceButton();
    EXPECT_FALSE(shown(&Ui::unlockRaceConfirmWindow));
}

struct StepCase {
    const char* name;
    // A pointer to the manager's step method, which lets one test body cover both directions for
    // laps and racers.
    Operation step;
    bool laps;  // laps, else racers
    std::int32_t from;
    std::int32_t to;
    const char* firstPrize;  // 100 × laps × racers afterwards
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class CountStepTest : public RaceSelectionTest, public ::testing::WithParamInterface<StepCase> {};

// Race 0: lapLimit 5, racerLimit 4. Laps are stored per race; racers only live in the race data.
TEST_P(CountStepTest, StepsWrapWithinTheRaceLimits) {
    const StepCase& c = GetParam();
    // A reference into the live race data, so the value written by the step can be read back
    // through the same name.
    std::int32_t& value = c.laps ? data.raceData.raceLaps[0] : data.raceData.numberOfRacers[0];
    value = c.from;
    (garage().*c.step)();
    EXPECT_EQ(value, c.to);
    if (c.laps) {
        EXPECT_EQ(text(&Ui::lapText), "Laps\n" + std::to_string(c.to));
        // The stored lap count changes with each step, without waiting for the race to be
        // selected.
        EXPECT_EQ(store->getInt(keys::raceLaps(0), -1), c.to);
    } else {
        EXPECT_EQ(text(&Ui::numberOfRacersText), "Racers\n" + std::to_string(c.to));
        EXPECT_FALSE(stored(keys::raceLaps(0)));
    }
    // Checks the first amount only. The closing line break keeps "$300" from also matching a
    // longer amount such as "$300,000".
    EXPECT_THAT(text(&Ui::rewardText), ::testing::StartsWith(std::string("\n") + c.firstPrize + "\n"));
}

// Lap cases keep the 4 racers of race 0 and racer cases keep its 3 laps. Going up from 5 laps
// wraps to 1, giving 100 × 1 × 4 = 400; going down from 1 racer wraps to 4, giving 100 × 3 × 4 =
// 1,200. Neither count reaches 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, CountStepTest,
    ::testing::Values(StepCase{"lapUp", &RG_GarageManager::LapIncrease, true, 3, 4, "$1,600"},
                      StepCase{"lapUpAtLimit", &RG_GarageManager::LapIncrease, true, 5, 1, "$400"},
                      StepCase{"lapDown", &RG_GarageManager::LapDecrease, true, 3, 2, "$800"},
                      StepCase{"lapDownFromOne", &RG_GarageManager::LapDecrease, true, 1, 5, "$2,000"},
                      StepCase{"racerUp", &RG_GarageManager::NumberOfRacersIncrease, false, 2, 3, "$900"},
                      StepCase{"racerUpAtLimit", &RG_GarageManager::NumberOfRacersIncrease, false, 4, 1, "$300"},
                      StepCase{"racerDown", &RG_GarageManager::NumberOfRacersDecrease, false, 3, 2, "$600"},
                      StepCase{"racerDownFromOne", &RG_GarageManager::NumberOfRacersDecrease, false, 1, 4, "$1,200"}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

struct PrizeCase {
    std::int32_t racers;
    const char* shown;
    friend void PrintTo(const PrizeCase& c, std::ostream* os) { *os << c.racers << " racers"; }
};

class PrizeTextTest : public RaceSelectionTest, public ::testing::WithParamInterface<PrizeCase> {};

// 3 laps and prize factors 100, 50, 25; places a race cannot have show 0.
TEST_P(PrizeTextTest, PrizesGrowWithLapsAndRacers) {
    // Writing the race data does not refresh the label by itself, so the prizes are recalculated
    // explicitly.
    data.raceData.numberOfRacers[0] = GetParam().racers;
    garage().CalculateRewardText();
    EXPECT_EQ(text(&Ui::rewardText), GetParam().shown);
}

// With 2 racers the third prize would come to 25 × 3 × 2 = 150, but it shows $0 because nobody can
// finish third. With 3 racers it is 25 × 3 × 3 = 225.
INSTANTIATE_TEST_SUITE_P(Racers, PrizeTextTest,
                         ::testing::Values(PrizeCase{4, "\n$1,200\n$600\n$300"}, PrizeCase{1, "\n$300\n$0\n$0"},
                                           PrizeCase{2, "\n$600\n$300\n$0"}, PrizeCase{3, "\n$900\n$450\n$225"}));

TEST_F(RaceSelectionTest, PrizesTooLargeFor32BitsAreClampedNotWrapped) {
    // Half the maximum is 1,073,741,823; times 12 that is 12,884,901,876, which would wrap to −12
    // in 32 bits. The third prize is left alone, to show that each amount is clamped separately.
    data.raceData.firstPrize[0] = std::numeric_limits<std::int32_t>::max() / 2;
    data.raceData.secondPrize[0] = std::numeric_limits<std::int32_t>::max();
    garage().CalculateRewardText();
    EXPECT_EQ(text(&Ui::rewardText), "\n$2,147,483,647\n$2,147,483,647\n$300");
    // The stored rewards must carry the same clamped amounts as the label, since they are written
    // as 32-bit integers too.
    garage().SelectRace();
    EXPECT_EQ(store->getInt(keys::raceReward(1)), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->getInt(keys::raceReward(2)), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->getInt(keys::raceReward(3)), 300);
}

TEST_F(RaceSelectionTest, SelectingARaceStoresTheSetUpAndLoadsItTwoAndAHalfSecondsLater) {
    data.raceData.numberOfRacers[0] = 1;
    garage().SelectRace();
    EXPECT_EQ(store->getString(keys::gameMode()), "SINGLE PLAYER");
    EXPECT_EQ(store->getInt(keys::raceNumber(), -1), 0);
    EXPECT_EQ(store->getInt(keys::raceReward(1)), 300);
    EXPECT_EQ(store->getInt(keys::raceReward(2)), 150);  // stored although one racer has no 2nd place
    EXPECT_EQ(store->getInt(keys::raceReward(3)), 75);
    EXPECT_TRUE(shown(&Ui::loadingWindow));
    // The scene's name is the race number followed directly by the race name, so scenes must be
    // registered under exactly that form.
    EXPECT_EQ(garage().raceNameToLoad, "0Harbour");

    // 2.4 seconds stops just short of the delay of 2.5 and another 0.2 passes it, so a load that
    // comes too early fails as well as one that comes too late.
    runFor(2.4);
    EXPECT_EQ(engine().activeSceneName(), "Garage");
    runFor(0.2);
    EXPECT_EQ(engine().activeSceneName(), "0Harbour");
    EXPECT_EQ(data.raceData.numberOfRacers[0], 1);  // the race finds the racer count in the race data
}

TEST_F(RaceSelectionTest, ALockedRaceCannotBeSelected) {
    garage().NextRace();
    const int soundsBefore = selectSounds();
    garage().SelectRace();
    // The click still sounds although the selection is refused.
    EXPECT_EQ(selectSounds(), soundsBefore + 1);
    EXPECT_FALSE(stored(keys::gameMode()));
    EXPECT_FALSE(stored(keys::raceNumber()));
    EXPECT_FALSE(shown(&Ui::loadingWindow));
    // A load queued by mistake would show only after the delay, so the pending call is checked
    // directly.
    EXPECT_FALSE(garage().isInvoking(RG_GarageManager::kStartDelay));
}

TEST_F(RaceSelectionTest, AnUnlockedRaceLoadsByNumberAndName) {
    store->setString(keys::raceLock("Summit"), "UNLOCKED");
    // Reads the lock saved above; race 0 is on display again, so a single PreviousRace() wraps
    // round to Summit.
    startGarage();
    garage().PreviousRace();
    garage().SelectRace();
    runFor(2.6);
    EXPECT_EQ(engine().activeSceneName(), "2Summit");
}

TEST_F(RaceSelectionTest, FreeDriveLoadsAtOnce) {
    garage().LoadOpenWorldButton();
    EXPECT_EQ(store->getString(keys::gameMode()), "SINGLE PLAYER");
    EXPECT_TRUE(shown(&Ui::loadingWindow));
    // Free drive has no start delay: a single frame is enough for the scene to change.
    frames(1);
    EXPECT_EQ(engine().activeSceneName(), "Proving Ground");
}

TEST_F(RaceSelectionTest, AMissingSceneDoesNotLeaveTheLoadingWindowUp) {
    // No scene has this name, so loading fails. The player has to get the screen back instead of
    // waiting behind a loading window.
    garage().openWorldName = "Nowhere";
    garage().LoadOpenWorldButton();
    EXPECT_FALSE(shown(&Ui::loadingWindow));
    EXPECT_THAT(logLines, Contains(HasSubstr("cannot load scene 'Nowhere'")));
    // One more frame shows that no load was left pending after the failure.
    frames(1);
    EXPECT_EQ(engine().activeSceneName(), "Garage");
}

TEST_F(RaceSelectionTest, MultiplayerWindowSetsTheGameMode) {
    // The fixture left the race window open. Closing it plays a back sound, so the count is taken
    // afterwards.
    garage().Button_RaceSelection();  // back to the garage window
    const int backBefore = backSounds();
    garage().Button_MultiplayerGame();
    EXPECT_EQ(store->getString(keys::gameMode()), "MULTIPLAYER");
    EXPECT_TRUE(shown(&Ui::multiplayerWindow));
    EXPECT_FALSE(shown(&Ui::garageWindow));
    EXPECT_FALSE(shown(&Ui::previousCarButton));
    EXPECT_EQ(backSounds(), backBefore + 1);  // opening plays the back sound

    const int selectBefore = selectSounds();
    // The sounds are the reverse of the race window's: opening plays the back sound, closing the
    // select sound.
    garage().Button_MultiplayerGame();
    EXPECT_FALSE(shown(&Ui::multiplayerWindow));
    EXPECT_TRUE(shown(&Ui::garageWindow));
    EXPECT_TRUE(shown(&Ui::nextCarButton));
    EXPECT_EQ(selectSounds(), selectBefore + 1);
    // Closing the window does not reset the mode. It stays "MULTIPLAYER" until another choice,
    // such as SelectRace() or LoadOpenWorldButton(), writes "SINGLE PLAYER".
    EXPECT_EQ(store->getString(keys::gameMode()), "MULTIPLAYER");

    garage().Button_MultiplayerGame();
    // A second way out of the lobby, which restores the same windows and buttons as the toggle.
    garage().Button_BackLobby();
    EXPECT_FALSE(shown(&Ui::multiplayerWindow));
    EXPECT_TRUE(shown(&Ui::garageWindow));
    EXPECT_TRUE(shown(&Ui::previousCarButton));
    EXPECT_EQ(selectSounds(), selectBefore + 1);  // no sound
}

}  // namespace
}  // namespace ss::testing
