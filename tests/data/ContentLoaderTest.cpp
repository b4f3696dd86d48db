/*
 * Checks what the content loader makes of a text or a file: the values it reads, the entries it
 * adds for run time, its defaults, and the file, line and field its errors carry. The text cases
 * load kValidContent or an edited copy of it, and the file cases write to a temporary directory
 * first. The last test loads the shipped file and holds it mainly to minimum sizes and orderings
 * instead of a full table of values.
 */
#include "data/ContentLoader.h"

#include "data/ContentError.h"
#include "data/ContentFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace ss {
namespace {

using test::kValidContent;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The prices in the fixture all differ, so a loader that put one into its neighbour's field would
// fail here.
TEST(ContentLoader, ReadsEveryConfiguredFieldIntoItsAsset) {
    const GameData data = ContentLoader::loadText(kValidContent, "fixture.toml");

    const PlayableVehicles& cars = data.playableVehicles;
    EXPECT_EQ(cars.playerName, "Player");
    EXPECT_EQ(cars.startingCurrency, 1000);
    EXPECT_EQ(cars.paintPrice, 100);
    EXPECT_EQ(cars.brakeColorPrice, 110);
    EXPECT_EQ(cars.rimColorPrice, 120);
    EXPECT_EQ(cars.glassColorPrice, 130);
    EXPECT_EQ(cars.glowPrice, 140);
    EXPECT_EQ(cars.upgradeSpeedPrice, 200);
    EXPECT_EQ(cars.upgradeAccelerationPrice, 210);
    EXPECT_EQ(cars.upgradeBrakesPrice, 220);
    EXPECT_EQ(cars.upgradeTiresPrice, 230);
    EXPECT_EQ(cars.upgradeSteeringPrice, 240);
    EXPECT_EQ(cars.numberOfCars, 2);
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(cars.vehicles.size(), 2u);
    // One vehicle is put together from three parallel arrays: entry 1 takes "coupe" from vehicles,
    // 125.5 from topSpeed and 4.5 from levelBonusTopSpeed.
    EXPECT_EQ(cars.vehicles[1].model, "coupe");
    EXPECT_FLOAT_EQ(cars.vehicles[1].m_Topspeed, 125.5f);
    EXPECT_FLOAT_EQ(cars.vehicles[1].levelBonusTopSpeed, 4.5f);
    EXPECT_THAT(cars.vehicleNames, ElementsAre("Sparrow", "Kestrel"));
    EXPECT_THAT(cars.price, ElementsAre(0, 5000));
    EXPECT_THAT(cars.carUnlocked, ElementsAre(true, false));

    const OpponentVehicles& opponents = data.opponentVehicles;
    EXPECT_THAT(opponents.opponentNames, ElementsAre("Ava", "Marco"));
    ASSERT_EQ(opponents.vehicles.size(), 2u);
    EXPECT_EQ(opponents.vehicles[0].model, "coupe");
    EXPECT_FLOAT_EQ(opponents.vehicles[0].m_Topspeed, 115.0f);  // an integer is a number too
    EXPECT_FLOAT_EQ(opponents.vehicles[1].m_Topspeed, 112.5f);
    // A file that gives the opponents no drivers of their own gives each the default one.
    EXPECT_THAT(opponents.skill, ElementsAre(OpponentVehicles::kDefaultSkill, OpponentVehicles::kDefaultSkill));
    EXPECT_THAT(opponents.aggression,
                ElementsAre(OpponentVehicles::kDefaultAggression, OpponentVehicles::kDefaultAggression));

    const RaceData& races = data.raceData;
    EXPECT_EQ(races.numberOfRaces, 2);
    EXPECT_THAT(races.raceNames, ElementsAre("Harbour", "Canyon"));
    EXPECT_THAT(races.circuit, ElementsAre("harbour", "canyon"));
    EXPECT_THAT(races.raceLocked, ElementsAre(false, true));
    EXPECT_THAT(races.unlockAmount, ElementsAre(0, 2000));
    EXPECT_THAT(races.firstPrize, ElementsAre(100, 150));
    EXPECT_THAT(races.secondPrize, ElementsAre(50, 75));
    EXPECT_THAT(races.thirdPrize, ElementsAre(25, 40));
    EXPECT_THAT(races.raceLaps, ElementsAre(3, 2));
    EXPECT_THAT(races.lapLimit, ElementsAre(5, 4));
    EXPECT_THAT(races.numberOfRacers, ElementsAre(3, 2));
    EXPECT_THAT(races.racerLimit, ElementsAre(3, 3));

    // The loader turns the text "Random" into an enumerator, so later code does not compare
    // strings.
    EXPECT_EQ(data.audioData.musicSelection, AudioData::MusicSelection::Random);
    EXPECT_THAT(data.audioData.music, ElementsAre("Music - Neon Drive", "Music - Harbour Lights"));
    EXPECT_EQ(data.audioData.menuSelect, "Menu Select");
    EXPECT_EQ(data.audioData.menuBack, "Menu Back");
    EXPECT_EQ(data.inputData.pauseKey, "p");
    // The line of resetKey ends in a comment, which must not become part of the value.
    EXPECT_EQ(data.inputData.resetKey, "r");

    const GarageSettings& garage = data.garageSettings;
    // "Off" and "On" are texts in the file, not TOML booleans, and become values of Switch.
    EXPECT_EQ(garage.purchaseLevelUnlock, GarageSettings::Switch::Off);
    EXPECT_EQ(garage.autoUnlockNextRace, GarageSettings::Switch::On);
    EXPECT_EQ(garage.lockButtonText, "Locked");
    EXPECT_EQ(garage.openWorldName, "Proving Ground");
    EXPECT_EQ(garage.developerAddress, "https://slipstream.example/developer");
    EXPECT_EQ(garage.reviewAddress, "https://slipstream.example/review");

    EXPECT_EQ(data.adsSettings.bannerUnitId, "house-banner-garage");
    EXPECT_EQ(data.adsSettings.interstitialUnitId, "house-interstitial-race");
    EXPECT_EQ(data.adsSettings.storePageAddress, "https://slipstream.example/store");
}

// The run-time lists are not in the content text; the loader sizes them from the number of cars,
// here 2. Code such as the garage fixture's buildGarage then writes to them with at(), which
// throws when the entry does not exist.
TEST(ContentLoader, GivesEveryCarItsRunTimeEntriesBeforeTheGarageLoadsThem) {
    const GameData data = ContentLoader::loadText(kValidContent, "fixture.toml");
    const PlayableVehicles& cars = data.playableVehicles;
    // The loop goes over pointers, so the five lists are compared in place and not copied.
    for (const auto* levels : {&cars.topSpeedLevel, &cars.torqueLevel, &cars.brakeTorqueLevel, &cars.tireTractionLevel,
                               &cars.steerSensitivityLevel}) {
        EXPECT_THAT(*levels, ElementsAre(0, 0));
    }
    // Only the number of entries is checked from here on, not what they hold.
    EXPECT_EQ(cars.carMaterial.size(), 2u);
    EXPECT_EQ(cars.rimMaterial.size(), 2u);
    EXPECT_EQ(cars.carGlowLight.size(), 2u);
    EXPECT_EQ(data.carColorData.redValues.size(), 2u);
    EXPECT_EQ(data.carColorData.alphaGlassValues.size(), 2u);
    EXPECT_EQ(data.carColorData.greenRimValues.size(), 2u);
    // Three entries although the fixture has two races, so this size does not follow
    // numberOfRaces.
    EXPECT_THAT(data.raceData.raceRewards, ElementsAre(0, 0, 0));
}

TEST(ContentLoader, PlayerNameDefaultsToPlayer) {
    // The fixture's own name is also "Player", so the line has to go before the default can show.
    const std::string content = test::editedContent("playerName", "");
    EXPECT_EQ(ContentLoader::loadText(content, "fixture.toml").playableVehicles.playerName, "Player");
}

TEST(ContentLoader, AnEmptyMusicListMeansNoMusic) {
    // The prefix includes " =" because "music" alone would match the earlier musicSelection line.
    const std::string content = test::editedContent("music =", "music = []");
    EXPECT_TRUE(ContentLoader::loadText(content, "fixture.toml").audioData.music.empty());
}

TEST(ContentLoader, ReportsAnEntryOnItsOwnLineInAnArraySpreadOverLines) {
    const std::string content = test::editedContent("raceLaps", "raceLaps = [\n  3,\n  9,\n]");
    try {
        (void)ContentLoader::loadText(content, "fixture.toml");
        FAIL() << "expected a ContentError";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.line(), 37);
        EXPECT_EQ(error.field(), "RaceData.raceLaps");
        EXPECT_STREQ(error.what(), "fixture.toml:37: RaceData.raceLaps: entry 1 is 9, must be within 1..lapLimit (4)");
    }
}

using ContentLoaderFileTest = test::TempDirTest;

TEST_F(ContentLoaderFileTest, NamesAFileThatCannotBeRead) {
    // Two ways to fail: a path that does not exist, and one that exists but is a directory.
    for (const std::filesystem::path& file : {dir_ / "absent.toml", dir_}) {
        try {
            (void)ContentLoader::loadFile(file);
            FAIL() << "expected a ContentError for " << file;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), file.string());
            // The failure concerns the whole file, so there is no line to name and the error
            // carries 0.
            EXPECT_EQ(error.line(), 0);
            EXPECT_THAT(error.what(), HasSubstr("cannot be read"));
        }
    }
}

TEST_F(ContentLoaderFileTest, LoadsAFileUnderTheNameItWasGiven) {
    const auto file = write("game.toml", kValidContent);
    // One field is enough to show that the bytes on disk reached the parser; the text tests above
    // cover the rest.
    EXPECT_EQ(ContentLoader::loadFile(file).raceData.numberOfRaces, 2);
}

// The content the game ships with is complete and plausible.
TEST(ShippedContent, LoadsAndHoldsTheGamesContent) {
    const GameData data = ContentLoader::loadFile(test::shippedContentFile());
    const PlayableVehicles& cars = data.playableVehicles;
    // Asserted because the lines below read entry 0 and loop up to this count.
    ASSERT_GE(cars.numberOfCars, 6);
    EXPECT_TRUE(cars.carUnlocked[0]);
    EXPECT_EQ(cars.price[0], 0);
    // Starts at 1 so that each car has one before it to compare with. Both comparisons are strict:
    // a car that costs the same as the one before it, or is no faster, fails.
    for (int car = 1; car < cars.numberOfCars; ++car) {
        EXPECT_GT(cars.price[car], cars.price[car - 1]) << "car " << car;
        EXPECT_GT(cars.vehicles[car].m_Topspeed, cars.vehicles[car - 1].m_Topspeed) << "car " << car;
    }
    // Eleven opponents and the player make twelve, the racerLimit that is looked for below.
    EXPECT_GE(data.opponentVehicles.opponentNames.size(), 11u);

    const RaceData& races = data.raceData;
    ASSERT_GE(races.numberOfRaces, 5);
    EXPECT_EQ(races.raceNames[0], "Harbour");
    EXPECT_FALSE(races.raceLocked[0]);
    // Some race must have this limit, but which one is left open.
    EXPECT_NE(std::find(races.racerLimit.begin(), races.racerLimit.end(), 12), races.racerLimit.end());

    EXPECT_EQ(data.audioData.music.size(), 3u);
    EXPECT_FALSE(data.inputData.pauseKey.empty());
    EXPECT_EQ(data.garageSettings.openWorldName, "Coast Town");
    // rfind with position 0 can match only at the very start, so the result is 0 for a text with
    // this prefix and npos for any other.
    EXPECT_EQ(data.adsSettings.storePageAddress.rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace ss
