// Two games on one profile: the garage pays from the balance the profile holds, which the other
// game may have changed since this one read it, never from its own copy.
#include "garage/GarageFixture.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreTestSupport.h"

namespace ss::testing {
namespace {

class SharedProfileTest : public GarageTest {
protected:
    void SetUp() override {
        log.setLevel(Log::Level::Silent);
        std::shared_ptr<PrefsStore> thisGame = SqlitePrefsStore::open(dir.path(), log);
        otherGame = SqlitePrefsStore::open(dir.path(), log);
        ASSERT_TRUE(thisGame && otherGame);
        store = thisGame;
        data.playableVehicles.upgradeSpeedPrice = 1200;
        store->setString(keys::currentVersion(), prefs_values::layoutVersion);
        store->setInt(keys::currency(), 10000);
        startGarage();
        garage().Button_Play();
    }

    // The other game's race pays a prize into the stored balance.
    void otherGameWinsAPrize(int prize) {
        ASSERT_TRUE(otherGame->setInt(keys::currency(), otherGame->getInt(keys::currency()) + prize));
    }

    test::TemporaryDirectory dir;
    std::unique_ptr<SqlitePrefsStore> otherGame;
};

TEST_F(SharedProfileTest, APrizePaidByTheOtherGameIsNotLostToTheNextPurchase) {
    otherGameWinsAPrize(200);
    garage().Button_Upgrades();
    garage().Button_TopSpeed();
    garage().Button_AcceptUpgrade();
    EXPECT_EQ(otherGame->getInt(keys::currency()), 9000);
    EXPECT_EQ(garage().currency, 9000);
    EXPECT_EQ(text(&Ui::currencyText), "9,000");
    EXPECT_EQ(otherGame->getInt(keys::carTopSpeedLevel(0)), 1);
}

// The other game spent the money this confirmation was opened with: nothing is bought.
TEST_F(SharedProfileTest, MoneyTheOtherGameSpentCannotBeSpentAgain) {
    garage().Button_Upgrades();
    garage().Button_TopSpeed();
    ASSERT_TRUE(shown(&Ui::upgradesConfirmWindow));
    ASSERT_TRUE(otherGame->setInt(keys::currency(), 1000));
    garage().Button_AcceptUpgrade();
    EXPECT_EQ(otherGame->getInt(keys::currency()), 1000);
    EXPECT_EQ(otherGame->getInt(keys::carTopSpeedLevel(0), -1), -1);
    EXPECT_EQ(text(&Ui::currencyText), "1,000");
}

}  // namespace
}  // namespace ss::testing
