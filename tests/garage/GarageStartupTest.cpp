/*
 * Checks what start-up of the garage makes of its three inputs: the saved preferences, the
 * configured game data and the device's culture. A test puts its values in place first and then
 * calls startGarage(), because that call is where they become balance, labels, sliders, materials
 * and locks. The results are read back from the manager, the Ui, the data lists and the store.
 * Saved values survive only beside the layout version "1.04", so tests that seed progress write
 * that version too. The last test skips startGarage() and runs a scene of its own, since it
 * expects the process to die.
 */
#include "garage/GarageFixture.h"

#include <gmock/gmock.h>

#include <ostream>

namespace ss::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

struct VersionCase {
    const char* stored;  // null: absent
    bool keeps;
    friend void PrintTo(const VersionCase& c, std::ostream* os) {
        *os << (c.stored != nullptr ? std::string("\"") + c.stored + "\"" : std::string("absent"));
    }
};

// Each case runs on its own GarageTest fixture, so an erase in one case cannot hide or spoil the
// data of the next.
class LayoutVersionTest : public GarageTest, public ::testing::WithParamInterface<VersionCase> {};

// Exactly "1.04" keeps the saved data; anything else erases all of it.
TEST_P(LayoutVersionTest, OnlyTheCurrentLayoutKeepsTheSavedData) {
    // A null case leaves the key out altogether, which is a different input from a stored string
    // that does not match.
    if (GetParam().stored != nullptr) store->setString(keys::currentVersion(), GetParam().stored);
    store->setInt(keys::currency(), 777);
    // A key the garage has no use for: when it disappears as well, the erase has covered the whole
    // store and not just the garage's own keys.
    store->setString("Some Other Kit Key", "kept or not");
    startGarage();
    // The version reads "1.04" after every case, even one that began without it, so the next start
    // keeps what is saved from here on.
    EXPECT_EQ(store->getString(keys::currentVersion()), "1.04");
    EXPECT_EQ(stored("Some Other Kit Key"), GetParam().keeps);
    // 777 differs from the starting balance of 10,000, so the number alone tells whether the saved
    // balance was loaded or the default took over.
    EXPECT_EQ(garage().currency, GetParam().keeps ? 777 : 10000);
    EXPECT_EQ(text(&Ui::currencyText), GetParam().keeps ? "777" : "10,000");
}

// "1.040" and " 1.04" would both equal 1.04 if parsed as numbers; that they erase the data shows
// the version is compared as text, character for character.
INSTANTIATE_TEST_SUITE_P(Versions, LayoutVersionTest,
                         ::testing::Values(VersionCase{"1.04", true}, VersionCase{nullptr, false},
                                           VersionCase{"1.03", false}, VersionCase{"1.040", false},
                                           VersionCase{" 1.04", false}, VersionCase{"", false}));

TEST_F(GarageTest, FreshStartShowsCarZeroRaceZeroAndTheStartingBalance) {
    engine().time().setTimeScale(0.0f);  // as a paused race leaves it
    startGarage();

    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_EQ(text(&Ui::currencyText), "10,000");
    EXPECT_EQ(text(&Ui::carNameText), "Sparrow");
    EXPECT_EQ(text(&Ui::carSpeedText), "150 MPH");
    EXPECT_EQ(text(&Ui::raceNameText), "Harbour");
    EXPECT_EQ(text(&Ui::lapText), "Laps\n3");
    EXPECT_EQ(text(&Ui::numberOfRacersText), "Racers\n4");
    // Prize factor × laps × racers: 100 × 3 × 4 = 1,200, then 50 × 12 = 600 and 25 × 12 = 300.
    EXPECT_EQ(text(&Ui::rewardText), "\n$1,200\n$600\n$300");
    EXPECT_EQ(text(&Ui::topSpeedPriceText), "$200");
    EXPECT_EQ(text(&Ui::accelerationPriceText), "$210");
    EXPECT_EQ(text(&Ui::brakePowerPriceText), "$220");
    EXPECT_EQ(text(&Ui::tireTractionPriceText), "$230");
    EXPECT_EQ(text(&Ui::steerSensetivityPriceText), "$240");
    EXPECT_FALSE(shown(&Ui::raceLockedIcon));
    // This button follows the purchaseLevelUnlock switch and not the lock of the race on display:
    // race 0 is open, yet the button shows. With the switch Off it is hidden for the same race.
    EXPECT_TRUE(shown(&Ui::unlockRaceButton));

    const RG_GarageManager& manager = garage();
    for (int car = 0; car < kCars; ++car) EXPECT_EQ(manager.sceneCarModel[car]->activeSelf(), car == 0) << car;
    for (int race = 0; race < kRaces; ++race) EXPECT_EQ(manager.raceImage[race]->activeSelf(), race == 0) << race;
    EXPECT_TRUE(manager.audioContainer);
    EXPECT_EQ(manager.audioContainer->name(), "Audio Container");
    EXPECT_EQ(manager.audioContainer->transform().parent(), &manager.transform());

    EXPECT_EQ(store->getString(keys::autoUnlockNextRace()), "TRUE");
    EXPECT_EQ(store->getInt(keys::numberOfRaces()), 3);
    // Start-up publishes the race count and the names of races 1 and 2, but leaves race 0 without
    // a stored name. Code that reads these keys has to cope with that gap.
    EXPECT_FALSE(stored(keys::raceName(0)));
    EXPECT_EQ(store->getString(keys::raceName(1)), "Canyon");
    EXPECT_EQ(store->getString(keys::raceName(2)), "Summit");
    // The default car and balance live in memory only. Starting the garage does not save them, so
    // both keys stay absent until something else writes them.
    EXPECT_FALSE(stored(keys::vehicleNumber()));
    EXPECT_FALSE(stored(keys::currency()));
}

TEST_F(GarageTest, SwitchesOfTheSceneAreApplied) {
    // Both switches are set before startGarage(), which is when they are turned into the button's
    // visibility and the stored "TRUE" or "FALSE".
    data.garageSettings.purchaseLevelUnlock = RG_GarageManager::Switch::Off;
    data.garageSettings.autoUnlockNextRace = RG_GarageManager::Switch::Off;
    startGarage();
    EXPECT_FALSE(shown(&Ui::unlockRaceButton));
    EXPECT_EQ(store->getString(keys::autoUnlockNextRace()), "FALSE");
    EXPECT_EQ(static_cast<int>(RG_GarageManager::Switch::On), 0);  // an unconfigured switch is On
}

// Member pointers let one loop check five pairs of labels: the short price on the select button
// and the full question in the purchase window. Both must show the same amount.
struct PriceTextCase {
    Ref<Text> Ui::*priceTag;
    Ref<Text> Ui::*prompt;
    const char* priceTagText;
    const char* promptText;
};

TEST_F(GarageTest, ColourPriceTagsAndPromptsAreWrittenAtStart) {
    const PriceTextCase cases[] = {
        {&Ui::selectPaintText, &Ui::buyPaintText, "$100", "Paint this car\nfor\n$100"},
        {&Ui::selectBrakeColorText, &Ui::buyBrakeColorText, "$110", "Change Brake Color\nfor\n$110"},
        {&Ui::selectRimColorText, &Ui::buyRimColorText, "$120", "Change Rim Color\nfor\n$120"},
        {&Ui::selectGlassTintText, &Ui::buyGlassTintText, "$130", "Change Glass Tint\nfor\n$130"},
        {&Ui::selectGlowText, &Ui::buyGlowText, "$140", "Change Neon Light\nfor\n$140"},
    };
    // Must come before startGarage(), because tags and prompts are written during start-up and
    // would otherwise show the price configured earlier.
    data.playableVehicles.paintPrice = 100;
    startGarage();
    for (const PriceTextCase& c : cases) {
        EXPECT_EQ(text(c.priceTag), c.priceTagText);
        EXPECT_EQ(text(c.prompt), c.promptText);
    }
}

TEST_F(GarageTest, NumbersFollowTheDevicesCulture) {
    cultureName = "de-DE";
    // A half is exact in binary floating point, so the label has one decimal digit and no rounding
    // noise: 150.5 becomes "150,5" with the German decimal comma.
    data.playableVehicles.vehicles[0].m_Topspeed = 150.5f;
    startGarage();
    EXPECT_EQ(text(&Ui::currencyText), "10.000");
    EXPECT_EQ(text(&Ui::carSpeedText), "150,5 MPH");
}

// Prizes, prices and prompts of one screen show money alike: the culture's own format with the
// game's coin sign, never the culture's currency beside the coin's.
struct MoneyTextCase {
    const char* culture;
    // All three prizes form one label, with a line break before each amount, including the first.
    const char* prizes;
    const char* upgradePrice;
    const char* paintPrompt;
};

// Lets GoogleTest name a failing case by its culture instead of dumping the bytes of the struct.
void PrintTo(const MoneyTextCase& c, std::ostream* out) { *out << c.culture; }

class GarageMoneyTest : public GarageTest, public ::testing::WithParamInterface<MoneyTextCase> {};

TEST_P(GarageMoneyTest, MoneyReadsOneWayAcrossTheScreen) {
    const MoneyTextCase& c = GetParam();
    cultureName = c.culture;
    // The same number as the first prize (100 × 3 × 4), so prize and prompt must show identical
    // text, and it is large enough to need the culture's thousands separator.
    data.playableVehicles.paintPrice = 1200;
    startGarage();
    EXPECT_EQ(text(&Ui::rewardText), c.prizes);
    EXPECT_EQ(text(&Ui::topSpeedPriceText), c.upgradePrice);
    EXPECT_EQ(text(&Ui::buyPaintText), std::string("Paint this car\nfor\n") + c.paintPrompt);
}

INSTANTIATE_TEST_SUITE_P(
    Cultures, GarageMoneyTest,
    ::testing::Values(
        MoneyTextCase{"en-US", "\n$1,200\n$600\n$300", "$200", "$1,200"},
        MoneyTextCase{"de-DE", "\n1.200\u00a0$\n600\u00a0$\n300\u00a0$", "200\u00a0$", "1.200\u00a0$"},
        MoneyTextCase{"fr-FR", "\n1\u202f200\u00a0$\n600\u00a0$\n300\u00a0$", "200\u00a0$", "1\u202f200\u00a0$"},
        MoneyTextCase{"ja-JP", "\n$1,200\n$600\n$300", "$200", "$1,200"},
        MoneyTextCase{"th-TH", "\n$1,200\n$600\n$300", "$200", "$1,200"},
        MoneyTextCase{"ar-SA", "\n\u200f1,200\u00a0$\u200f\n\u200f600\u00a0$\u200f\n\u200f300\u00a0$\u200f",
                      "\u200f200\u00a0$\u200f", "\u200f1,200\u00a0$\u200f"}),
    [](const auto& info) { return std::string(info.param.culture).replace(2, 1, "_"); });

TEST_F(GarageTest, SavedProgressIsLoadedIntoTheAssetsAndTheShowroom) {
    // Without this line start-up would take the store for another layout and erase everything
    // seeded below.
    store->setString(keys::currentVersion(), "1.04");
    store->setInt(keys::currency(), 4321);
    store->setInt(keys::vehicleNumber(), 1);
    store->setInt(keys::carUnlocked(1), 1);
    store->setInt(keys::carUnlocked(2), 2);  // only 1 means bought
    // The five levels all differ, so a level loaded into the wrong list or slider fails the checks
    // below.
    store->setInt(keys::carTopSpeedLevel(1), 3);
    store->setInt(keys::carTorqueLevel(1), 4);
    store->setInt(keys::carBrakeLevel(1), 5);
    store->setInt(keys::carTireTractionLevel(1), 6);
    store->setInt(keys::carSteerSensitivityLevel(1), 9);
    // Only one channel per part is saved. The others must keep their configured values, which are
    // 1 for paint and rim and 0 for glow, so a missing key does not blank a colour.
    store->setFloat(keys::colourChannel(keys::ColourPart::Paint, keys::ColourChannel::Red, 1), 0.25f);
    store->setFloat(keys::colourChannel(keys::ColourPart::Glow, keys::ColourChannel::Blue, 1), 0.75f);
    store->setFloat(keys::colourChannel(keys::ColourPart::Rim, keys::ColourChannel::Green, 1), 0.5f);
    // Car 2 is not the car on display; its glass shows that colours are loaded for other cars as
    // well.
    store->setFloat(keys::alphaGlass(2), 0.2f);
    store->setInt(keys::raceNumber(), 1);
    store->setInt(keys::raceLaps(1), 4);
    store->setString(keys::raceLock("Canyon"), "UNLOCKED");
    store->setString(keys::raceLock("Summit"), "unlocked");
    startGarage();

    const PlayableVehicles& cars = data.playableVehicles;
    EXPECT_EQ(garage().currency, 4321);
    EXPECT_EQ(garage().vehicleNumber, 1);
    // Car 0 is owned by configuration, car 1 through its stored 1, and car 2 stays locked because
    // its stored value is 2.
    EXPECT_EQ(cars.carUnlocked, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(cars.topSpeedLevel[1], 3);
    EXPECT_EQ(cars.steerSensitivityLevel[1], 9);
    EXPECT_EQ(text(&Ui::carNameText), "Kestrel");
    EXPECT_EQ(text(&Ui::carSpeedText), "132 MPH");  // 120 + 4 × 3
    EXPECT_FLOAT_EQ(slider(&Ui::topSpeedSlider).value(), 3.0f);
    EXPECT_FLOAT_EQ(slider(&Ui::accelerationSlider).value(), 4.0f);
    EXPECT_FLOAT_EQ(slider(&Ui::brakePowerSlider).value(), 5.0f);
    EXPECT_FLOAT_EQ(slider(&Ui::tireTractionSlider).value(), 6.0f);
    EXPECT_FLOAT_EQ(slider(&Ui::steerSensitivitySlidetr).value(), 9.0f);
    // At level 9 the upgrade button is gone, while tire traction at level 6 still offers one.
    EXPECT_FALSE(shown(&Ui::upgradeSteerSensitivityButton));
    EXPECT_TRUE(shown(&Ui::upgradeTireTractionButton));
    EXPECT_TRUE(garage().sceneCarModel[1]->activeSelf());
    EXPECT_FALSE(garage().sceneCarModel[0]->activeSelf());

    // Colours: the lists, the shared materials (paint, brake and rim at opacity 0) and the emitters.
    const CarColorData& colours = data.carColorData;
    EXPECT_FLOAT_EQ(colours.redValues[1], 0.25f);
    EXPECT_FLOAT_EQ(colours.blueValues[1], 1.0f);
    EXPECT_FLOAT_EQ(colours.blueGlowValues[1], 0.75f);
    EXPECT_FLOAT_EQ(colours.redGlowValues[1], 0.0f);
    EXPECT_FLOAT_EQ(colours.alphaGlassValues[1], 0.5f);
    EXPECT_FLOAT_EQ(colours.alphaGlassValues[2], 0.2f);
    EXPECT_EQ(materials[1].paint->colour, Vec4(0.25f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(materials[1].rim->colour, Vec4(1.0f, 0.5f, 1.0f, 0.0f));
    EXPECT_EQ(materials[1].brake->colour, Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(materials[1].glass->colour, Vec4(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(materials[2].glass->colour, Vec4(1.0f, 1.0f, 1.0f, 0.2f));
    // The glow goes to two emitters, the template and the car standing in the scene. Updating just
    // one would let them show different colours.
    EXPECT_EQ(templateGlows[1]->startColour, Vec4(0.0f, 0.0f, 0.75f, 0.1f));
    EXPECT_EQ(garage().sceneCarGlowLight[1]->startColour, Vec4(0.0f, 0.0f, 0.75f, 0.1f));
    EXPECT_EQ(garage().sceneCarGlowLight[0]->startColour, Vec4(0.0f, 0.0f, 0.0f, 0.1f));

    // Races: the race on display, its stored laps, and the locks (only "UNLOCKED" opens).
    EXPECT_EQ(garage().raceNumber, 1);
    EXPECT_EQ(text(&Ui::raceNameText), "Canyon");
    EXPECT_EQ(text(&Ui::lapText), "Laps\n4");
    EXPECT_EQ(data.raceData.raceLaps[1], 4);
    // Race 2 stays locked because its saved text is in lower case: the comparison is
    // case-sensitive.
    EXPECT_EQ(data.raceData.raceLocked, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(garage().raceImage[1]->activeSelf());
    EXPECT_FALSE(shown(&Ui::raceLockedIcon));  // Canyon was unlocked
    EXPECT_EQ(text(&Ui::selectRaceText), "Select Race");
}

// A race finished out of the prizes leaves the next race on display while it is still locked:
// start-up shows it as paging onto it would, and it cannot be selected.
TEST_F(GarageTest, ALockedRaceOnDisplayAtStartUpShowsItsLock) {
    store->setString(keys::currentVersion(), "1.04");
    // No lock entry is saved for this race, so its configured lock stands.
    store->setInt(keys::raceNumber(), 2);
    startGarage();

    EXPECT_EQ(text(&Ui::raceNameText), "Summit");
    EXPECT_TRUE(shown(&Ui::raceLockedIcon));
    EXPECT_FALSE(shown(&Ui::raceDetails));
    EXPECT_EQ(text(&Ui::selectRaceText), "Locked");
    EXPECT_EQ(text(&Ui::unlockLevelButtonText), "Unlock\n$3,000");
    EXPECT_EQ(text(&Ui::unlockLevelText), "Unlock Summit\nfor\n$3,000");
    // Start-up writes the prizes even for a locked race, whereas paging onto one leaves the
    // previous race's text in place.
    EXPECT_EQ(text(&Ui::rewardText), "\n$200\n$0\n$0");  // one racer, one lap

    // Follows the player's route through the windows, then tries to select. A refused selection
    // must leave no game mode in the store and no loading window.
    garage().Button_Play();
    garage().Button_RaceSelection();
    garage().SelectRace();
    EXPECT_FALSE(stored(keys::gameMode()));
    EXPECT_FALSE(shown(&Ui::loadingWindow));

    // No balance is saved here, so the starting 10,000 is there to pay the 3,000.
    garage().UnlockRaceButton();
    garage().AcceptPurchaseUnlockRace();
    EXPECT_FALSE(shown(&Ui::raceLockedIcon));
    EXPECT_EQ(text(&Ui::selectRaceText), "Select Race");
}

TEST_F(GarageTest, CarZeroIsOwnedByTheConfigurationOnly) {
    store->setString(keys::currentVersion(), "1.04");
    data.playableVehicles.carUnlocked = {false, false, true};  // a configuration giving car 2 away
    // The saved purchase of car 0 is ignored, and car 2 stays owned although nothing is saved for
    // it: a missing entry does not take a configured car away.
    store->setInt(keys::carUnlocked(0), 1);
    startGarage();
    EXPECT_EQ(data.playableVehicles.carUnlocked, (std::vector<bool>{false, false, true}));
}

TEST_F(GarageTest, DamagedSelectionAndLapsFallBackWithAMessage) {
    store->setString(keys::currentVersion(), "1.04");
    store->setInt(keys::vehicleNumber(), 7);
    store->setInt(keys::raceNumber(), -1);
    // 99 lies outside 1..5, so the race falls back to its configured 3 laps rather than to the
    // nearest limit, 5.
    store->setInt(keys::raceLaps(0), 99);
    startGarage();
    EXPECT_EQ(garage().vehicleNumber, 0);
    EXPECT_EQ(garage().raceNumber, 0);
    EXPECT_EQ(data.raceData.raceLaps[0], 3);
    EXPECT_THAT(logLines, Contains(HasSubstr("saved \"Vehicle Number\" is 7, not a car of 0..2")));
    EXPECT_THAT(logLines, Contains(HasSubstr("saved \"Race Number\" is -1, not a race of 0..2")));
    EXPECT_THAT(logLines, Contains(HasSubstr("saved \"Race 0 Laps\" is 99, not within 1..5")));
    EXPECT_EQ(store->getInt(keys::vehicleNumber()), 7);  // nothing saved is overwritten
}

// A scene built without the game data is a builder's mistake: it stops at once and says so.
TEST_F(GarageTest, ManagerWithoutGameDataStopsTheGameWithAMessage) {
    // This style runs the test binary afresh for the child process instead of continuing from a
    // bare fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine().scenes().add("Broken",
                          [](Scene& scene) { scene.createObject("Garage Manager").addComponent<RG_GarageManager>(); });
    // Loading itself succeeds. The manager's check fires in the frame that follows, so only
    // frames(1) belongs inside the death assertion.
    ASSERT_TRUE(engine().loadScene("Broken"));
    EXPECT_DEATH(frames(1), "RG_GarageManager on 'Garage Manager' has no game data");
}

}  // namespace
}  // namespace ss::testing
