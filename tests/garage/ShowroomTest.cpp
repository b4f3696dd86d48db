/*
 * Pages through the cars, buys them, leaves the garage view and declines or accepts confirmations,
 * checking what is shown, what the garage holds and what is stored. A purchase takes two calls: an
 * offer that opens a confirmation, and an accept that pays. Several tests change the balance or
 * open a second confirmation between the two, because the accept has to decide again for itself. A
 * key that is absent from the store serves as proof that nothing was bought.
 */
#include "garage/GarageFixture.h"

#include <gmock/gmock.h>

#include <ostream>

#include <functional>
#include <string>

namespace ss::testing {
namespace {

// Starts each test in the garage view, with car 0 on display. Button_Play switches between menu
// and garage view, so a further press in a test leaves the view and one more returns to it.
class ShowroomTest : public GarageTest {
protected:
    void SetUp() override {
        startGarage();
        garage().Button_Play();  // into the garage view
    }
};

TEST_F(ShowroomTest, PagingWrapsAroundAndStoresOnlyOwnedCars) {
    EXPECT_TRUE(shown(&Ui::garageUI));
    EXPECT_FALSE(shown(&Ui::mainMenuWindow));

    garage().NextCar();
    EXPECT_EQ(garage().vehicleNumber, 1);
    EXPECT_EQ(data.playableVehicles.currentVehicleNumber, 1);
    EXPECT_EQ(text(&Ui::carNameText), "Kestrel");
    EXPECT_EQ(text(&Ui::carSpeedText), "120 MPH");
    EXPECT_EQ(text(&Ui::selectCarText), "$5,000");
    EXPECT_TRUE(shown(&Ui::priceUI));
    EXPECT_TRUE(shown(&Ui::buyCarButton));
    EXPECT_FALSE(shown(&Ui::unlockedVehicleOptions));
    EXPECT_EQ(shownStates(garage().sceneCarModel), (std::vector<bool>{false, true, false}));
    // Looking at car 1 moves the number held in memory, but the stored one must wait until the car
    // shown is owned.
    EXPECT_FALSE(stored(keys::vehicleNumber()));

    garage().NextCar();
    garage().NextCar();  // past the last car: car 0
    EXPECT_EQ(garage().vehicleNumber, 0);
    // Car 0 is owned, so paging onto it does store its number. The fallback of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(store->getInt(keys::vehicleNumber(), -1), 0);
    EXPECT_FALSE(shown(&Ui::priceUI));
    EXPECT_FALSE(shown(&Ui::buyCarButton));
    EXPECT_TRUE(shown(&Ui::unlockedVehicleOptions));

    garage().PreviousCar();  // before car 0: the last car
    EXPECT_EQ(garage().vehicleNumber, 2);
    EXPECT_EQ(text(&Ui::selectCarText), "$8,000");
    EXPECT_EQ(shownStates(garage().sceneCarModel), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(selectSounds(), 5);  // Button_Play and four pages
}

TEST_F(ShowroomTest, PagingClosesTheCarConfirmation) {
    garage().NextCar();
    // Opened by name because this is a different window from carConfirmWindow, the one the
    // purchase tests watch.
    windowObject("buyCarConfirmWindow").setActive(true);
    garage().NextCar();
    EXPECT_FALSE(shown(&Ui::buyCarConfirmWindow));
}

// A balance and whether it should open the confirmation for car 1. GoogleTest finds PrintTo
// through the argument type and uses it to describe a failing case.
struct BuyCase {
    std::int32_t balance;
    bool opens;
    friend void PrintTo(const BuyCase& c, std::ostream* os) { *os << "balance " << c.balance; }
};

// Runs after ShowroomTest's SetUp, so each balance is tried in a freshly started garage view.
class CarPurchaseTest : public ShowroomTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(CarPurchaseTest, ConfirmationOpensOnlyWithEnoughMoney) {
    garage().currency = GetParam().balance;
    garage().NextCar();
    // Counted after NextCar, since paging plays the select sound too and would hide the one from
    // the buy button.
    const int soundsBefore = selectSounds();
    garage().Button_BuyCar();
    // The offer text is filled in even when the window stays closed, as with a balance of 4999.
    EXPECT_EQ(text(&Ui::buyCarText), "Buy Kestrel\nfor\n$5,000");
    EXPECT_EQ(shown(&Ui::carConfirmWindow), GetParam().opens);
    EXPECT_EQ(selectSounds(), soundsBefore + 1);  // whether or not it opened
}

// Car 1 costs 5000, so the first two cases sit on either side of the limit: the exact price is
// enough, and one less is not.
INSTANTIATE_TEST_SUITE_P(Balances, CarPurchaseTest,
                         ::testing::Values(BuyCase{5000, true}, BuyCase{4999, false}, BuyCase{10000, true}));

TEST_F(ShowroomTest, BuyingACarStoresItAndItStaysOwned) {
    garage().NextCar();
    garage().Button_BuyCar();
    garage().AcceptPurchase();
    EXPECT_FALSE(shown(&Ui::carConfirmWindow));
    EXPECT_EQ(store->getInt(keys::carUnlocked(1)), 1);
    EXPECT_TRUE(data.playableVehicles.carUnlocked[1]);
    // The garage starts with 10,000, and 10,000 - 5,000 leaves 5,000 in memory, in the store and
    // on screen.
    EXPECT_EQ(garage().currency, 5000);
    EXPECT_EQ(store->getInt(keys::currency()), 5000);
    // Buying a car also makes it the stored one, without another page or press.
    EXPECT_EQ(store->getInt(keys::vehicleNumber()), 1);
    EXPECT_EQ(text(&Ui::currencyText), "5,000");
    EXPECT_FALSE(shown(&Ui::priceUI));
    EXPECT_FALSE(shown(&Ui::buyCarButton));
    EXPECT_TRUE(shown(&Ui::unlockedVehicleOptions));

    // Clearing the flags in memory means the expectations below can be met only from what the
    // purchase stored.
    data.playableVehicles.carUnlocked = {true, false, false};  // a new run of the game
    startGarage();
    EXPECT_TRUE(data.playableVehicles.carUnlocked[1]);
    EXPECT_EQ(garage().vehicleNumber, 1);
    EXPECT_EQ(garage().currency, 5000);
}

// The car on display is always the car driven: leaving a car only looked at shows the stored one
// again, in the menu and back in the garage, where the upgrades go to it.
TEST_F(ShowroomTest, LeavingTheGarageViewOnACarNotBoughtShowsTheCarDriven) {
    garage().NextCar();
    garage().Button_BuyCar();
    garage().AcceptPurchase();  // car 1 is the stored car now
    garage().NextCar();         // car 2, not owned
    // SetUp pressed this once, so this press leaves the garage view. Car 2 gives way to car 1,
    // whose number is still the stored one because paging onto an unowned car stores nothing.
    garage().Button_Play();
    EXPECT_EQ(garage().vehicleNumber, 1);
    EXPECT_EQ(data.playableVehicles.currentVehicleNumber, 1);
    EXPECT_EQ(text(&Ui::carNameText), "Kestrel");
    EXPECT_EQ(shownStates(garage().sceneCarModel), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(store->getInt(keys::vehicleNumber()), 1);  // the race is driven with car 1
    EXPECT_TRUE(shown(&Ui::mainMenuWindow));
    EXPECT_FALSE(shown(&Ui::garageUI));
    EXPECT_FALSE(shown(&Ui::priceUI));
    EXPECT_TRUE(shown(&Ui::unlockedVehicleOptions));
    EXPECT_EQ(backSounds(), 1);
}

TEST_F(ShowroomTest, ACarOwnedOnlyByConfigurationStaysOnDisplayAsTheCarDriven) {
    // Ownership is set in the configuration alone, without a purchase. Going back from car 0 wraps
    // to car 2, which counts as owned and so becomes the stored car.
    data.playableVehicles.carUnlocked[2] = true;
    garage().PreviousCar();
    EXPECT_EQ(store->getInt(keys::vehicleNumber()), 2);
    garage().Button_Play();
    EXPECT_EQ(garage().vehicleNumber, 2);
    EXPECT_EQ(store->getInt(keys::vehicleNumber()), 2);
}

TEST_F(ShowroomTest, AfterLookingAtACarNotOwnedTheUpgradesGoToTheCarDriven) {
    garage().NextCar();
    garage().Button_BuyCar();
    garage().AcceptPurchase();  // car 1 is driven
    garage().NextCar();         // car 2, not owned
    garage().Button_Play();
    garage().Button_Play();  // back into the garage view
    EXPECT_EQ(garage().vehicleNumber, 1);
    EXPECT_EQ(shownStates(garage().sceneCarModel), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(shown(&Ui::unlockedVehicleOptions));
    garage().Button_Upgrades();
    garage().Button_BrakePower();
    garage().Button_AcceptUpgrade();
    // Levels are stored per car. The check on car 0 below would catch an upgrade that went to the
    // first car instead of the one driven.
    EXPECT_EQ(store->getInt(keys::carBrakeLevel(1), 0), 1);
    EXPECT_EQ(store->getInt(keys::carBrakeLevel(0), 0), 0);
}

TEST_F(ShowroomTest, DeclineClosesEveryConfirmation) {
    // All eight windows are opened directly, so a single decline has to close every one of them,
    // whichever purchase was on offer.
    const std::vector<Ref<GameObject> Ui::*> confirmations{&Ui::carConfirmWindow,        &Ui::paintConfirmWindow,
                                                           &Ui::glowConfirmWindow,       &Ui::glassColorConfirmWindow,
                                                           &Ui::brakeColorConfirmWindow, &Ui::rimColorConfirmWindow,
                                                           &Ui::unlockRaceConfirmWindow, &Ui::upgradesConfirmWindow};
    for (auto window : confirmations) (ui().*window)->setActive(true);
    garage().Button_Paint();
    garage().DeclinePurchase();
    for (auto window : confirmations) EXPECT_FALSE(shown(window));
    EXPECT_TRUE(shown(&Ui::paintWindow));  // the colour window and its preview stay
    EXPECT_TRUE(garage().colorChange);
    // One sound for the whole decline, not one for each window closed.
    EXPECT_EQ(backSounds(), 1);
}

// A confirmation opened with enough money, accepted after the money went elsewhere: it closes,
// nothing is bought and the balance stays.
struct LateAcceptCase {
    const char* name;
    // A function rather than an Operation, because the car and the race need two calls: one to
    // page to something not yet owned and one to offer it.
    std::function<void(RG_GarageManager&)> open;
    Operation accept;
    Ref<GameObject> Ui::*confirmation;
    // Must equal the fixture's price. If it were higher than the real one, price - 1 could still
    // pay and the test would fail for the wrong reason.
    std::int32_t price;
    std::string boughtKey;  // stored by the purchase
    friend void PrintTo(const LateAcceptCase& c, std::ostream* os) { *os << c.name; }
};

// Applies one sequence to each kind of purchase, so a new kind needs only a row in the table
// below.
class LateAcceptTest : public ShowroomTest, public ::testing::WithParamInterface<LateAcceptCase> {};

TEST_P(LateAcceptTest, TheBalanceIsCheckedAgainWhenAccepting) {
    const LateAcceptCase& c = GetParam();
    c.open(garage());
    // An assertion that stops the test, since a confirmation that never opened would satisfy the
    // check that it is closed without proving anything.
    ASSERT_TRUE(shown(c.confirmation));
    garage().currency = c.price - 1;  // spent by another purchase meanwhile
    const int backBefore = backSounds();
    (garage().*c.accept)();
    EXPECT_FALSE(shown(c.confirmation));
    EXPECT_EQ(garage().currency, c.price - 1);
    // A completed purchase writes the balance, as the car test shows, so an absent key means that
    // no payment was stored at all.
    EXPECT_FALSE(stored(keys::currency()));
    EXPECT_FALSE(stored(c.boughtKey));
    // A refused accept sounds like going back. The difference is compared because opening may
    // already have played sounds.
    EXPECT_EQ(backSounds(), backBefore + 1);
}

// Opens a confirmation with one operation.
std::function<void(RG_GarageManager&)> by(Operation operation) {
    // The member pointer is captured by value, so the returned function stays valid after by has
    // returned.
    return [operation](RG_GarageManager& garage) { (garage.*operation)(); };
}

// One channel is enough to tell whether a colour was stored, and index 0 matches the car on
// display after SetUp. The glass case checks its alpha key instead.
std::string red(keys::ColourPart part) { return keys::colourChannel(part, keys::ColourChannel::Red, 0); }

INSTANTIATE_TEST_SUITE_P(
    Purchases, LateAcceptTest,
    ::testing::Values(
        LateAcceptCase{"car",
                       [](RG_GarageManager& garage) {
                           // Car 0 is already owned, so the case first moves on to car 1, which
                           // costs 5000.
                           garage.NextCar();
                           garage.Button_BuyCar();
                       },
                       &RG_GarageManager::AcceptPurchase, &Ui::carConfirmWindow, 5000, keys::carUnlocked(1)},
        LateAcceptCase{"paint", by(&RG_GarageManager::SelectPaint), &RG_GarageManager::AcceptPurchasePaint,
                       &Ui::paintConfirmWindow, 100, red(keys::ColourPart::Paint)},
        LateAcceptCase{"glow", by(&RG_GarageManager::SelectGlow), &RG_GarageManager::AcceptPurchaseGlow,
                       &Ui::glowConfirmWindow, 140, red(keys::ColourPart::Glow)},
        LateAcceptCase{"brake", by(&RG_GarageManager::SelectBrakeColor), &RG_GarageManager::AcceptPurchaseBrakeColor,
                       &Ui::brakeColorConfirmWindow, 110, red(keys::ColourPart::Brake)},
        LateAcceptCase{"rim", by(&RG_GarageManager::SelectRimColor), &RG_GarageManager::AcceptPurchaseRimColor,
                       &Ui::rimColorConfirmWindow, 120, red(keys::ColourPart::Rim)},
        LateAcceptCase{"glass", by(&RG_GarageManager::SelectGlassColor), &RG_GarageManager::AcceptPurchaseGlassColor,
                       &Ui::glassColorConfirmWindow, 130, keys::alphaGlass(0)},
        LateAcceptCase{"upgrade", by(&RG_GarageManager::Button_TopSpeed), &RG_GarageManager::Button_AcceptUpgrade,
                       &Ui::upgradesConfirmWindow, 200, keys::carTopSpeedLevel(0)},
        LateAcceptCase{"raceUnlock",
                       [](RG_GarageManager& garage) {
                           // Moves to Canyon, the race with a price of 2000, before asking to
                           // unlock it.
                           garage.NextRace();
                           garage.UnlockRaceButton();
                       },
                       &RG_GarageManager::AcceptPurchaseUnlockRace, &Ui::unlockRaceConfirmWindow, 2000,
                       keys::raceLock("Canyon")}),
    [](const ::testing::TestParamInfo<LateAcceptCase>& info) { return std::string(info.param.name); });

// Two confirmations open at once: the first purchase accepted spends the money the second needed.
TEST_F(ShowroomTest, TwoOpenConfirmationsCannotSpendTheSameMoneyTwice) {
    // Enough for the paint at 100 or the race at 2000, but not for both. Unlocking the race first
    // leaves 2050 - 2000 = 50, too little for the paint.
    garage().currency = 2050;
    garage().Button_Paint();
    garage().SelectPaint();
    garage().NextRace();
    garage().UnlockRaceButton();
    garage().AcceptPurchaseUnlockRace();
    EXPECT_EQ(garage().currency, 50);
    garage().AcceptPurchasePaint();
    EXPECT_EQ(garage().currency, 50);
    // The stored balance still dates from the race unlock; the refused paint must not have lowered
    // it.
    EXPECT_EQ(store->getInt(keys::currency()), 50);
    EXPECT_FALSE(shown(&Ui::paintConfirmWindow));
    EXPECT_TRUE(shown(&Ui::paintWindow));  // the preview goes on; only the purchase is off
}

// Accepting again what is already owned costs nothing.
TEST_F(ShowroomTest, WhatIsAlreadyOwnedIsNotSoldAgain) {
    garage().NextCar();
    garage().Button_BuyCar();
    garage().AcceptPurchase();
    garage().AcceptPurchase();  // a second press, as on a confirmation a scene left open
    // After the first purchase 5,000 is left, exactly the price again, so a check of the balance
    // alone would let the second press pay. Ownership has to stop it.
    EXPECT_EQ(garage().currency, 5000);

    garage().NextRace();
    garage().UnlockRaceButton();
    garage().AcceptPurchaseUnlockRace();
    garage().AcceptPurchaseUnlockRace();
    // The same trap with the race: 5,000 - 2,000 = 3,000 would cover another unlock, which would
    // leave 1,000.
    EXPECT_EQ(garage().currency, 3000);
}

}  // namespace
}  // namespace ss::testing
