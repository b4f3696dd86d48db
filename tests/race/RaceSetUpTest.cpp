/*
 * Checks what a race has in place up to the release of its cars: the stored set-up read into the
 * race data, the racer table, the cars on the grid, the sound setting and the music. A test writes
 * its preferences and configured data first, because buildRace already reads the race number and
 * sizes the racer table from it. startRace then takes the race past its delayed start, which
 * spawns the cars and the audio container. After that the tests compare the data asset, the
 * manager, the scene and the HUD with what was stored.
 */
#include "RaceFixture.h"

#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
#include "ai/WaypointProgressTracker.h"
#include "data/PrefsKeys.h"
#include "platform/audio/AudioSource.h"
#include "vehicle/CarUserControl.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

class RaceSetUpTest : public RaceFixture {};

struct RacerTableCase {
    int storedRace;  // -1: none stored
    int expectedRace;
    int expectedRacers;
    bool warns;
};

class RacerTableTest : public RaceFixture, public ::testing::WithParamInterface<RacerTableCase> {};

TEST_P(RacerTableTest, TableIsSizedFromTheStoredRaceNumber) {
    const RacerTableCase& c = GetParam();
    // An absent key and a bad number are different cases: both give race 0, but only the bad
    // number (3 or -4) is logged.
    if (c.storedRace != -1) store->setInt(prefs_keys::raceNumber(), c.storedRace);
    buildRace();
    EXPECT_EQ(data.raceData.raceNumber, c.expectedRace);
    EXPECT_EQ(manager().racerCount(), c.expectedRacers);
    EXPECT_EQ(manager().toSort.size(), static_cast<std::size_t>(c.expectedRacers));
    EXPECT_EQ(manager().toSort2.size(), static_cast<std::size_t>(c.expectedRacers));
    // Position and lap count from 1 and nextWP from 0. The car reference is still empty, since
    // only buildRace has run and no car has been spawned.
    for (const RacerInfo& entry : manager().racerInfo) {
        EXPECT_EQ(entry.position, 1);
        EXPECT_EQ(entry.lap, 1);
        EXPECT_EQ(entry.nextWP, 0);
        EXPECT_FALSE(entry.racer);
    }
    EXPECT_EQ(warned("\"Race Number\""), c.warns);
}

INSTANTIATE_TEST_SUITE_P(StoredRaces, RacerTableTest,
                         ::testing::Values(RacerTableCase{-1, 0, 3, false}, RacerTableCase{1, 1, 9, false},
                                           RacerTableCase{2, 2, 12, false},
                                           // Outside the configured races: race 0, with a log line.
                                           RacerTableCase{3, 0, 3, true}, RacerTableCase{-4, 0, 3, true}));

TEST_F(RaceSetUpTest, RacerCountChosenInTheGarageReachesTheRaceThroughTheDataAsset) {
    // The count is written to the data asset, not to the store. Race 0 has 3 racers by default, so
    // a 5 can only have come from here.
    data.raceData.numberOfRacers[0] = 5;
    buildRace();
    EXPECT_EQ(manager().racerCount(), 5);
}

TEST_F(RaceSetUpTest, MoreRacersThanGridSlotsOrCarsAreCutDownWithAWarning) {
    store->setInt(prefs_keys::raceNumber(), 2);  // 12 racers
    // Eleven opponents and the player would fill all 12 places, so the seven grid slots are the
    // limit that cuts the race down.
    buildRace({.readyTime = 3.0f, .gridSlots = 7, .opponentTemplates = 11});
    EXPECT_EQ(manager().racerCount(), 7);
    EXPECT_TRUE(warned("asks for 12 racers"));
}

TEST_F(RaceSetUpTest, NothingHappensBeforeTheDelayedStartAndTheTimeScaleIsReset) {
    engine.time().setTimeScale(0.0f);  // left so by the pause of the previous race
    buildRace();
    frames(1);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    // The start is bracketed: at 1/60 s a frame it has not come after 17 frames (0.283 s) and has
    // come after 20 (0.333 s).
    frames(16);  // 17 frames: 0.283 s
    EXPECT_FALSE(manager().gameStarted);
    EXPECT_EQ(scene().find("Player"), nullptr);
    EXPECT_EQ(textOf(hud().timerText), "");
    frames(3);
    EXPECT_TRUE(manager().gameStarted);
    EXPECT_TRUE(manager().canCalculatePosition);
    EXPECT_NE(scene().find("Player"), nullptr);
    EXPECT_NE(scene().find("Audio Container"), nullptr);
}

TEST_F(RaceSetUpTest, StoredSetUpIsRead) {
    store->setInt(prefs_keys::raceNumber(), 1);
    // Lap and best time keys carry the race number, here 1, and the laps land at that index of
    // raceLaps. Reward keys carry the place from 1 to 3, which becomes index 0 to 2 of
    // raceRewards.
    store->setInt(prefs_keys::raceLaps(1), 4);
    store->setInt(prefs_keys::vehicleNumber(), 1);
    store->setInt(prefs_keys::currency(), 777);
    store->setInt(prefs_keys::raceReward(1), 900);
    store->setInt(prefs_keys::raceReward(2), 450);
    store->setInt(prefs_keys::raceReward(3), 225);
    store->setFloat(prefs_keys::bestTime(1), 88.5f);
    buildRace();
    startRace();
    EXPECT_EQ(data.raceData.raceNumber, 1);
    EXPECT_EQ(data.raceData.raceLaps[1], 4);
    EXPECT_EQ(data.raceData.vehicleNumber, 1);
    EXPECT_EQ(data.raceData.currency, 777);
    EXPECT_THAT(data.raceData.raceRewards, ElementsAre(900, 450, 225));
    EXPECT_EQ(data.raceData.bestTime, 88.5f);
    // The lap label is filled in by the frame update, so it is read after one more frame.
    frames(1);
    EXPECT_EQ(textOf(hud().playerLapText), "Lap     1 / 4");
}

TEST_F(RaceSetUpTest, AbsentKeysGiveTheConfiguredDefaults) {
    // Rewards set in the configured data before the build have to survive it when the store holds
    // no reward keys.
    data.raceData.raceRewards = {30, 20, 10};
    buildRace();
    startRace();
    EXPECT_EQ(data.raceData.raceLaps[0], 2);
    EXPECT_EQ(data.raceData.currency, 1000);  // the starting currency
    EXPECT_THAT(data.raceData.raceRewards, ElementsAre(30, 20, 10));
    EXPECT_FLOAT_EQ(data.raceData.bestTime, 9999.99f);
    EXPECT_EQ(data.raceData.vehicleNumber, 0);
}

TEST_F(RaceSetUpTest, StoredCarOutsideTheConfiguredCarsDrivesCarZero) {
    store->setInt(prefs_keys::vehicleNumber(), 9);
    buildRace();
    startRace();
    EXPECT_EQ(data.raceData.vehicleNumber, 0);
    EXPECT_TRUE(warned("\"Vehicle Number\" 9"));
    // A bad car number must not leave the player without a car, so the spawned object is checked
    // as well as the corrected number.
    EXPECT_TRUE(racer(0).racer);
}

struct AudioSettingCase {
    const char* stored;  // null: none stored
    bool pausedBefore;
    bool pausedAfter;
};

class AudioSettingTest : public RaceFixture, public ::testing::WithParamInterface<AudioSettingCase> {};

TEST_P(AudioSettingTest, StoredAudioSettingPausesOrResumesAllSound) {
    const AudioSettingCase& c = GetParam();
    if (c.stored) store->setString(prefs_keys::audio(), c.stored);
    // The state before the build is set on purpose, so that a setting which switches the sound can
    // be told from one which leaves it alone.
    AudioSystem::setPaused(engine, c.pausedBefore);
    buildRace();
    startRace();
    EXPECT_EQ(AudioSystem::paused(engine), c.pausedAfter);
}

// A missing value and "ON" start paused and end playing, and "OFF" does the reverse. "loud" is
// neither, so it runs from both states and has to keep each.
INSTANTIATE_TEST_SUITE_P(Values, AudioSettingTest,
                         ::testing::Values(AudioSettingCase{nullptr, true, false}, AudioSettingCase{"ON", true, false},
                                           AudioSettingCase{"OFF", false, true}, AudioSettingCase{"loud", true, true},
                                           AudioSettingCase{"loud", false, false}));

TEST_F(RaceSetUpTest, PlayerStartsOnSlotZeroAndOpponentsOnTheFollowingSlots) {
    store->setInt(prefs_keys::vehicleNumber(), 1);
    buildRace();
    startRace();
    ASSERT_EQ(manager().racerCount(), 3);
    const std::vector<std::string> names{"Player", "Ava", "Marco"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(racer(i).racerName, names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(car(i).name(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(car(i).transform().position(), object(fmt::format("Spawn Point {}", i)).transform().position());
        // Before any ranking the positions follow the grid: slot 0 is first, slot 1 second, slot 2
        // third.
        EXPECT_EQ(racer(i).position, i + 1);
        EXPECT_EQ(racer(i).lap, 1);
        EXPECT_EQ(racer(i).currentWaypoint.get(), &waypoint(1));
        EXPECT_TRUE(racer(i).aIController);
        // The player's car carries an AI controller too, and on all three cars it stays disabled
        // until the release.
        EXPECT_FALSE(racer(i).aIController->enabled());
        EXPECT_TRUE(racer(i).waypointController);
        EXPECT_TRUE(hud().positionText[static_cast<std::size_t>(i)]->gameObject().activeSelf());
    }
    // With three racers the board uses labels 0 to 2, so the fourth has to be hidden.
    EXPECT_FALSE(hud().positionText[3]->gameObject().activeSelf());
    // The player's car: the chosen template, its input off until the release.
    ASSERT_TRUE(manager().playerController);
    EXPECT_EQ(manager().playerController.get(), car(0).getComponent<CarUserControl>());
    EXPECT_FALSE(manager().playerController->enabled());
    EXPECT_EQ(racer(0).aIHelper.get(), car(0).getComponent<RG_AIHelper>());
    // Opponents get their racer number on their AI helper.
    EXPECT_EQ(racer(1).aIHelper->opponentNumber, 1);
    EXPECT_EQ(racer(2).aIHelper->opponentNumber, 2);
    // All grid slots are checked, not only the three in use: the spawn points of empty slots are
    // switched off as well.
    for (int slot = 0; slot < kGridSlots; ++slot)
        EXPECT_FALSE(object(fmt::format("Spawn Point {}", slot)).activeSelf());
}

TEST_F(RaceSetUpTest, OneRacerRaceSpawnsOnlyThePlayer) {
    data.raceData.numberOfRacers[0] = 1;
    buildRace();
    // releaseCars directly after buildRace also takes the race through its delayed start, so the
    // player's controller exists afterwards.
    releaseCars();
    EXPECT_EQ(manager().racerCount(), 1);
    EXPECT_EQ(scene().find("Ava"), nullptr);
    EXPECT_TRUE(manager().playerController->enabled());
    EXPECT_EQ(textOf(hud().playerPositionText), "1/1");
}

TEST_F(RaceSetUpTest, WithoutMusicNoMusicObjectIsMade) {
    buildRace();
    startRace();
    frames(5);
    // The search covers inactive objects, so a music object that was made and then hidden would
    // fail the test too.
    EXPECT_EQ(scene().findIncludingInactive("Audio Clip: Music"), nullptr);
    EXPECT_FALSE(manager().raceMusicAudioSource);
}

TEST_F(RaceSetUpTest, MusicPlaysTheTracksOneAfterTheOtherInListOrder) {
    addSilentClip("Track A", 0.5);
    addSilentClip("Track B", 0.5);
    data.audioData.music = {"Track A", "Track B"};
    // The index starts on the last track. Starting the race moves on by one before playing, so 1
    // wraps to 0 and "Track A" is heard first.
    data.audioData.currentAudioTrack = 1;
    buildRace();
    startRace();
    GameObject& music = object("Audio Clip: Music");
    EXPECT_EQ(music.transform().parent(), &object("Audio Container").transform());
    AudioSource& source = *manager().raceMusicAudioSource;
    EXPECT_EQ(data.audioData.currentAudioTrack, 0);
    EXPECT_EQ(source.clip()->name(), "Track A");
    // A looping source would not come to an end, and the end of a track is what brings on the next
    // one.
    EXPECT_FALSE(source.loop());
    EXPECT_TRUE(source.isPlaying());
    // 40 frames are 0.667 s, longer than the half second of the first track and shorter than both
    // tracks together.
    frames(40);  // the first track has ended
    EXPECT_EQ(data.audioData.currentAudioTrack, 1);
    EXPECT_EQ(source.clip()->name(), "Track B");
    // 72 frames in all are 1.2 s: both tracks are over, and the second playing of "Track A" is
    // still running.
    frames(32);
    EXPECT_EQ(data.audioData.currentAudioTrack, 0);  // wraps round
}

TEST_F(RaceSetUpTest, PausedMusicWaitsForTheResumeInsteadOfSkippingToTheNextTrack) {
    // Ten-second clips cannot end within the few frames of this test, so a changed track index
    // could only come from a paused source being taken for a finished one.
    addSilentClip("Track A", 10.0);
    addSilentClip("Track B", 10.0);
    data.audioData.music = {"Track A", "Track B"};
    buildRace();
    startRace();
    manager().PauseButton();
    frames(10);
    EXPECT_EQ(data.audioData.currentAudioTrack, 0);
    EXPECT_FALSE(manager().raceMusicAudioSource->isPlaying());
    // The same button call toggles: the first pauses, this one resumes.
    manager().PauseButton();
    frames(1);
    EXPECT_EQ(data.audioData.currentAudioTrack, 0);
    EXPECT_TRUE(manager().raceMusicAudioSource->isPlaying());
}

}  // namespace
}  // namespace ss::testing
