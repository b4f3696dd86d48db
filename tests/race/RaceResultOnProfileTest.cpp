// The race's result on a profile's store file: all or nothing when the game is killed at any
// moment the finish waits for the disk (none or all of the prize, the next race's unlock and the
// best time), and paid into the balance the profile holds, whatever another game on the same
// profile spent while the race ran.
#include "RaceFixture.h"

#include "data/PrefsKeys.h"
#include "platform/store/AllOrNothingCheck.h"
#include "platform/store/SqlitePrefsStore.h"

#include <memory>

namespace ss::testing {
namespace {

// Race 0 on a profile's store file, three racers, one lap, the player about to finish first.
class RaceOnProfile : public RaceFixture {
public:
    explicit RaceOnProfile(std::shared_ptr<PrefsStore> fileStore) : RaceFixture(std::move(fileStore)) {}

    bool readyToFinishFirst(int balance = 2000) {
        store->setInt(prefs_keys::raceNumber(), 0);
        store->setInt(prefs_keys::currency(), balance);
        store->setString(prefs_keys::autoUnlockNextRace(), prefs_values::trueText);
        for (int place = 1; place <= 3; ++place) store->setInt(prefs_keys::raceReward(place), 600 / place);
        data.raceData.numberOfRacers[0] = 3;
        data.raceData.raceLaps[0] = 1;
        buildRace();
        releaseCars();
        setScores({50.0f, 20.0f, 10.0f});
        frames(1);
        return racer(0).position == 1 && !HasFailure();
    }
    void crossTheLine() { driveLaps(0, 1); }
    std::int32_t balanceShown() const { return data.raceData.currency; }

private:
    void TestBody() override {}
};

TEST(PrizeCrashTest, KilledAtAnySyncPointThePrizeAndTheUnlockAreAllOrNothing) {
    test::TemporaryDirectory dir;
    std::unique_ptr<RaceOnProfile> race;  // made in each child
    test::AllOrNothingCheck check(
        dir.path(),
        [&](const std::filesystem::path& profile) {
            Log quiet;
            quiet.setLevel(Log::Level::Silent);
            std::shared_ptr<PrefsStore> fileStore = SqlitePrefsStore::open(profile, quiet);
            if (!fileStore) return false;
            race = std::make_unique<RaceOnProfile>(fileStore);
            return race->readyToFinishFirst();
        },
        [&](const std::filesystem::path& profile) {
            race->crossTheLine();
            Log quiet;
            auto after = SqlitePrefsStore::open(profile, quiet);
            return after && after->getInt(prefs_keys::currency()) == 2600 &&
                   after->getString(prefs_keys::raceLock("Canyon")) == prefs_values::unlocked;
        });
    ::testing::Test::RecordProperty("syncPoints", check.run());
}

// Two games on one profile: the garage of the other one spends 1,200 of the 10,000 while this one
// races; the prize of 600 is added to what is left.
TEST(RaceResultOnProfileTest, ThePrizeIsPaidIntoTheStoredBalanceNotTheOneReadAtTheStart) {
    test::TemporaryDirectory dir;
    Log quiet;
    quiet.setLevel(Log::Level::Silent);
    std::shared_ptr<PrefsStore> thisGame = SqlitePrefsStore::open(dir.path(), quiet);
    auto otherGame = SqlitePrefsStore::open(dir.path(), quiet);
    ASSERT_TRUE(thisGame && otherGame);
    RaceOnProfile race(thisGame);
    ASSERT_TRUE(race.readyToFinishFirst(10000));
    ASSERT_TRUE(otherGame->setInt(prefs_keys::currency(), otherGame->getInt(prefs_keys::currency()) - 1200));
    race.crossTheLine();
    EXPECT_EQ(otherGame->getInt(prefs_keys::currency()), 10000 - 1200 + 600);
    EXPECT_EQ(race.balanceShown(), 10000 - 1200 + 600);
}

}  // namespace
}  // namespace ss::testing
