/*
 * Checks that GameData holds run-time changes in memory only, and which values its parts have
 * before loading. The first test changes one loaded copy and compares it with a second load of the
 * same text; the second inspects default-constructed objects.
 */
#include "data/ContentLoader.h"
#include "data/GameData.h"

#include "data/ContentFixture.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

// What a scene changes stays in the shared asset for the run; the next start reads the file again.
TEST(GameData, RunTimeChangesStayInMemoryAndAFreshLoadHasTheConfiguredValues) {
    GameData running = ContentLoader::loadText(test::kValidContent, "fixture.toml");
    // Both references name the same object, standing for two scenes that share it, so a write
    // through one is visible through the other.
    RaceData& seenByGarage = running.raceData;
    const RaceData& seenByRace = running.raceData;
    seenByGarage.numberOfRacers[0] = 1;
    running.playableVehicles.carUnlocked[1] = true;
    running.audioData.currentAudioTrack = 1;
    EXPECT_EQ(seenByRace.numberOfRacers[0], 1);

    // Loads while the changed copy still exists, which shows that the loader shares no state
    // between results.
    const GameData nextStart = ContentLoader::loadText(test::kValidContent, "fixture.toml");
    EXPECT_EQ(nextStart.raceData.numberOfRacers[0], 3);
    EXPECT_FALSE(nextStart.playableVehicles.carUnlocked[1]);
    EXPECT_EQ(nextStart.audioData.currentAudioTrack, 0);
}

TEST(GameData, UnconfiguredFieldsStartAtTheirDefaults) {
    const PlayableVehicles cars;
    EXPECT_EQ(cars.playerName, "Player");
    EXPECT_EQ(VehicleTemplate{}.levelBonusTopSpeed, 5.0f);
    // Three entries exist even without loading, so the list can be indexed at once.
    EXPECT_EQ(RaceData{}.raceRewards.size(), 3u);
    EXPECT_EQ(AudioData{}.musicSelection, AudioData::MusicSelection::ListOrder);
    // Pins the numeric value of the enumerator, so reordering the enumeration fails here. The same
    // holds for the switch below.
    EXPECT_EQ(static_cast<int>(AudioData::MusicSelection::Random), 1);
    EXPECT_EQ(GarageSettings{}.autoUnlockNextRace, GarageSettings::Switch::On);
    EXPECT_EQ(static_cast<int>(GarageSettings::Switch::Off), 1);
}

}  // namespace
}  // namespace ss
