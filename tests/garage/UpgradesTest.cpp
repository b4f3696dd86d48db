/*
 * Drives the garage's button handlers the way a player would and checks what a purchase leaves
 * behind on screen, in the level data and in the store. One set of test bodies runs for each
 * upgrade: UpgradeCase names the handler, level list, slider and button through pointers to
 * members, and the bodies apply them to the live objects. The store has to be filled before the
 * garage starts, since levels and money are read from it then. An offer writes the prompt and,
 * when the money suffices, opens the confirm window; accepting then turns that prompt into a
 * purchase. The remaining tests cover the speed display, the window toggle and a prompt that was
 * tampered with.
 */
#include "garage/GarageFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <ostream>

#include <string>

namespace ss::testing {
namespace {

struct UpgradeCase {
    const char* name;
    keys::Upgrade upgrade;
    Operation offer;
    const char* prompt;  // with the price
    std::int32_t price;
    // Pointers to members pick the field to check, so a row holds no object and can be built
    // before a garage exists. The vector is indexed by car.
    std::vector<std::int32_t> PlayableVehicles::*levels;
    Ref<Slider> Ui::*slider;
    Ref<GameObject> Ui::*buyButton;
    // GoogleTest finds this by argument lookup and prints the name in failure messages instead of
    // the bytes of the struct.
    friend void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }
};

class UpgradeTest : public GarageTest, public ::testing::WithParamInterface<UpgradeCase> {
protected:
    // Both store entries are written ahead of startGarage, which loads them; a level stored
    // afterwards would not reach the running garage.
    void startAtLevel(int car, int level) {
        store->setString(keys::currentVersion(), "1.04");
        store->setInt(keys::upgradeLevel(GetParam().upgrade, car), level);
        startGarage();
        garage().Button_Play();
        garage().Button_Upgrades();
    }
    // Accepts whether or not the offer opened the confirm window, so it also serves to try a
    // purchase that has to be refused.
    void buyOne() {
        (garage().*GetParam().offer)();
        garage().Button_AcceptUpgrade();
    }
    int level(int car) { return (data.playableVehicles.*GetParam().levels)[car]; }
    // The default of -1 tells a missing entry from a saved level 0.
    int storedLevel(int car) { return store->getInt(keys::upgradeLevel(GetParam().upgrade, car), -1); }
};

TEST_P(UpgradeTest, BuysOneLevelOfTheCarOnDisplay) {
    const UpgradeCase& c = GetParam();
    startAtLevel(0, 0);
    // Opening the upgrades window has already made a sound, so only the difference from here on
    // counts.
    const int soundsBefore = selectSounds();
    (garage().*c.offer)();
    EXPECT_EQ(text(&Ui::upgradeConfirmText), c.prompt);
    EXPECT_TRUE(shown(&Ui::upgradesConfirmWindow));
    EXPECT_EQ(selectSounds(), soundsBefore + 1);

    garage().Button_AcceptUpgrade();
    EXPECT_EQ(selectSounds(), soundsBefore + 1);  // accepting is silent
    EXPECT_FALSE(shown(&Ui::upgradesConfirmWindow));
    EXPECT_EQ(level(0), 1);
    EXPECT_EQ(storedLevel(0), 1);
    EXPECT_FLOAT_EQ(slider(c.slider).value(), 1.0f);
    EXPECT_EQ(garage().currency, 10000 - c.price);
    EXPECT_EQ(store->getInt(keys::currency()), 10000 - c.price);
    // For the $200 upgrade 9800 is left, which splits into 9 and 800 and reads "9,800"; the
    // remainder is padded to three digits.
    EXPECT_EQ(text(&Ui::currencyText), fmt::format("{},{:03}", (10000 - c.price) / 1000, (10000 - c.price) % 1000));
    // The neighbouring car keeps its level, and no entry for it is written to the store.
    EXPECT_EQ(level(1), 0);
    EXPECT_FALSE(stored(keys::upgradeLevel(c.upgrade, 1)));
}

TEST_P(UpgradeTest, TheNinthLevelIsTheLast) {
    const UpgradeCase& c = GetParam();
    // Level 8 is the highest from which a purchase is possible: the button is still offered here
    // and hidden once level 9 is reached.
    startAtLevel(0, 8);
    EXPECT_TRUE(shown(c.buyButton));
    buyOne();
    EXPECT_EQ(level(0), 9);
    EXPECT_FALSE(shown(c.buyButton));
    const std::int32_t balance = garage().currency;

    buyOne();  // as a scene that still offered it would
    EXPECT_EQ(level(0), 9);
    EXPECT_EQ(storedLevel(0), 9);
    EXPECT_EQ(garage().currency, balance);
    EXPECT_FALSE(shown(&Ui::upgradesConfirmWindow));
}

// The balance saved between runs is exactly the price: the upgrade is bought and nothing is left,
// on screen, in the store and on the next start.
TEST_P(UpgradeTest, ExactlyThePriceBuysTheLevelAndLeavesNothing) {
    // Goes in before startAtLevel because the garage takes its balance from the store as it
    // starts.
    store->setInt(keys::currency(), GetParam().price);
    startAtLevel(0, 0);
    (garage().*GetParam().offer)();
    EXPECT_TRUE(shown(&Ui::upgradesConfirmWindow));
    garage().Button_AcceptUpgrade();
    EXPECT_EQ(level(0), 1);
    EXPECT_EQ(storedLevel(0), 1);
    EXPECT_EQ(garage().currency, 0);
    EXPECT_EQ(store->getInt(keys::currency(), -1), 0);
    EXPECT_EQ(text(&Ui::currencyText), "0");
    // A second start reads the balance back, which shows that a saved 0 is kept and not replaced
    // by the opening 10000.
    startGarage();
    EXPECT_EQ(garage().currency, 0);
}

TEST_P(UpgradeTest, WithoutEnoughMoneyOnlyThePromptChanges) {
    startAtLevel(0, 0);
    // One dollar short, for example 199 against a price of 200. Together with the test above this
    // pins the limit: a balance equal to the price is enough, anything less is not.
    garage().currency = GetParam().price - 1;
    (garage().*GetParam().offer)();
    EXPECT_EQ(text(&Ui::upgradeConfirmText), GetParam().prompt);
    EXPECT_FALSE(shown(&Ui::upgradesConfirmWindow));
}

// Each row's price appears in its prompt as well, and the five prices differ, so a handler wired
// to the wrong upgrade fails on both text and balance. Acceleration is kept under the torque key
// and level list. The lambda makes the case name part of the test name, so names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, UpgradeTest,
    ::testing::Values(UpgradeCase{"topSpeed", keys::Upgrade::TopSpeed, &RG_GarageManager::Button_TopSpeed,
                                  "Upgrade Top Speed\nfor\n$200", 200, &PlayableVehicles::topSpeedLevel,
                                  &Ui::topSpeedSlider, &Ui::upgradeTopSpeedButton},
                      UpgradeCase{"acceleration", keys::Upgrade::Torque, &RG_GarageManager::Button_Acceleration,
                                  "Upgrade Acceleration\nfor\n$210", 210, &PlayableVehicles::torqueLevel,
                                  &Ui::accelerationSlider, &Ui::upgradeAccelerationButton},
                      UpgradeCase{"brakePower", keys::Upgrade::Brake, &RG_GarageManager::Button_BrakePower,
                                  "Upgrade Brake Power\nfor\n$220", 220, &PlayableVehicles::brakeTorqueLevel,
                                  &Ui::brakePowerSlider, &Ui::upgradeBrakePowerButton},
                      UpgradeCase{"tireTraction", keys::Upgrade::TireTraction, &RG_GarageManager::Button_TireTraction,
                                  "Upgrade Tire Traction\nfor\n$230", 230, &PlayableVehicles::tireTractionLevel,
                                  &Ui::tireTractionSlider, &Ui::upgradeTireTractionButton},
                      UpgradeCase{"steerSensitivity", keys::Upgrade::SteerSensitivity,
                                  &RG_GarageManager::Button_SteerSensitivity, "Upgrade Steer Sensitivity\nfor\n$240",
                                  240, &PlayableVehicles::steerSensitivityLevel, &Ui::steerSensitivitySlidetr,
                                  &Ui::upgradeSteerSensitivityButton}),
    [](const ::testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.name); });

TEST_F(GarageTest, TopSpeedLevelsRaiseTheSpeedShown) {
    store->setString(prefs_keys::currentVersion(), "1.04");
    store->setInt(prefs_keys::carTopSpeedLevel(2), 3);
    startGarage();
    garage().Button_Play();
    // Going back from car 0 wraps round to the last car. Level 3 gives 130 + 3 * 4.5 = 143.5, and
    // the purchase below makes it 130 + 4 * 4.5 = 148.
    garage().PreviousCar();  // car 2: 130 + 4.5 per level
    EXPECT_EQ(text(&Ui::carSpeedText), "143.5 MPH");
    // The offer works without opening the upgrades window first.
    garage().Button_TopSpeed();
    garage().Button_AcceptUpgrade();
    EXPECT_EQ(store->getInt(prefs_keys::carTopSpeedLevel(2)), 4);
    EXPECT_EQ(text(&Ui::carSpeedText), "148 MPH");
    EXPECT_FLOAT_EQ(slider(&Ui::topSpeedSlider).value(), 4.0f);
    EXPECT_EQ(garage().currency, 9800);
    EXPECT_EQ(data.playableVehicles.topSpeedLevel[0], 0);
}

TEST_F(GarageTest, UpgradesWindowOpensAndCloses) {
    startGarage();
    garage().Button_Play();
    const int soundsBefore = selectSounds();
    garage().Button_Upgrades();
    EXPECT_TRUE(garage().upgradeChange);
    EXPECT_TRUE(shown(&Ui::upgradesWindow));
    EXPECT_FALSE(shown(&Ui::garageWindow));
    EXPECT_FALSE(shown(&Ui::previousCarButton));
    EXPECT_FALSE(shown(&Ui::nextCarButton));
    EXPECT_EQ(selectSounds(), soundsBefore + 1);

    // Leaves an offer open on purpose: the second Button_Upgrades has to close the confirm window
    // along with the upgrades window.
    garage().Button_TopSpeed();
    garage().Button_Upgrades();
    EXPECT_FALSE(garage().upgradeChange);
    EXPECT_FALSE(shown(&Ui::upgradesWindow));
    EXPECT_FALSE(shown(&Ui::upgradesConfirmWindow));
    EXPECT_TRUE(shown(&Ui::garageWindow));
    EXPECT_TRUE(shown(&Ui::nextCarButton));
    EXPECT_EQ(selectSounds(), soundsBefore + 2);  // the offer's; closing is silent
}

// The prompt tells which upgrade is bought; a prompt changed by something else buys nothing.
TEST_F(GarageTest, AnUpgradePromptThatMatchesNothingBuysNothing) {
    startGarage();
    garage().Button_Play();
    garage().Button_Acceleration();
    // The price no longer fits the offer, so accepting finds no upgrade for the text. The confirm
    // window closes all the same, while level and money stay as they were.
    ui().upgradeConfirmText->setText("Upgrade Acceleration\nfor\n$999");
    garage().Button_AcceptUpgrade();
    EXPECT_EQ(data.playableVehicles.torqueLevel[0], 0);
    EXPECT_EQ(garage().currency, 10000);
    EXPECT_FALSE(shown(&Ui::upgradesConfirmWindow));
    EXPECT_EQ(store->getInt(prefs_keys::currency()), 10000);
}

}  // namespace
}  // namespace ss::testing
