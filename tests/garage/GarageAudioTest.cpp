/*
 * Plays the garage's music and menu sounds on a virtual audio device and checks, frame by frame,
 * which clip sounds and which sound objects are left. The music tests start the garage, then watch
 * its source over many frames or ask for the next track directly. The removal tests attach
 * DestroyAudio to objects made by hand and follow them through a Ref, which turns false once the
 * object is gone. Changes to the audio data come before startGarage(), which creates the engine
 * and its clips.
 */
#include "garage/DestroyAudio.h"
#include "garage/GarageFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

class GarageMusicTest : public GarageTest {
protected:
    std::string playing() {
        const AudioSource* source = garage().garageAudioSource.get();
        return source != nullptr && source->clip() ? source->clip()->name() : std::string();
    }
    // The track names in the order they started, over `seconds` of frames: a track starts in
    // the frame after the one in which the previous one ended.
    std::vector<std::string> tracksOver(double seconds) {
        std::vector<std::string> order{playing()};
        // The first track is already in the list, so it counts as playing; starting from false
        // would record it twice.
        bool wasPlaying = true;
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            frames(1);
            const bool isPlaying = garage().garageAudioSource->isPlaying();
            // Only a change from silent to playing adds a name. This relies on the silent frame
            // between tracks, and it also catches a track that repeats, which comparing names
            // would miss.
            if (isPlaying && !wasPlaying) order.push_back(playing());
            wasPlaying = isPlaying;
        }
        return order;
    }
};

TEST_F(GarageMusicTest, TracksFollowInListOrderAndStartOverAfterTheLast) {
    startGarage();
    GameObject* player = garage().emptyObject.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Audio Clip: Music");
    EXPECT_EQ(player->transform().parent(), &garage().audioContainer->transform());
    EXPECT_FALSE(garage().garageAudioSource->loop());
    // A 0.5 s track takes 25 frames plus the silent one, so starts fall about 26 frames apart: 120
    // frames hold five of them, and the last two show the return to the head of the list.
    EXPECT_THAT(tracksOver(2.4), ElementsAre("Music - Neon Drive", "Music - Harbour Lights", "Music - Dust Runner",
                                             "Music - Neon Drive", "Music - Harbour Lights"));
}

TEST_F(GarageMusicTest, ASingleRandomTrackRepeats) {
    data.audioData.musicSelection = AudioData::MusicSelection::Random;
    data.audioData.music = {"Music - Dust Runner"};
    startGarage();
    EXPECT_THAT(tracksOver(1.2), ElementsAre("Music - Dust Runner", "Music - Dust Runner", "Music - Dust Runner"));
    EXPECT_EQ(data.audioData.currentAudioTrack, 0);
}

TEST_F(GarageMusicTest, RandomTracksStayWithinTheList) {
    data.audioData.musicSelection = AudioData::MusicSelection::Random;
    startGarage();
    for (int track = 0; track < 20; ++track) {
        garage().PlayNextAudioTrack();
        EXPECT_GE(data.audioData.currentAudioTrack, 0);
        EXPECT_LT(data.audioData.currentAudioTrack, 3);
    }
}

TEST_F(GarageMusicTest, AnEmptyListPlaysNothing) {
    // Cleared before the engine exists, so addClips() registers no music clip either.
    data.audioData.music.clear();
    startGarage();
    frames(50);
    EXPECT_FALSE(garage().garageAudioSource);
    EXPECT_FALSE(garage().emptyObject);
    EXPECT_EQ(soundObjects(RG_GarageManager::kMusicObjectName), 0);
    EXPECT_EQ(audio->sourceCount(), 0u);
}

TEST_F(GarageMusicTest, MusicWaitsWhileTheSoundIsOff) {
    startGarage();
    AudioSystem::setPaused(engine(), true);
    // Two seconds are four track lengths, yet the first track must still be the current one and
    // report itself playing.
    runFor(2.0);
    EXPECT_EQ(playing(), "Music - Neon Drive");
    EXPECT_TRUE(garage().garageAudioSource->isPlaying());
}

TEST_F(GarageTest, MenuSoundsAreObjectsOfTheirOwnThatOverlapAndRemoveThemselves) {
    startGarage();
    garage().AudioMenuSelect();
    garage().AudioMenuSelect();
    garage().AudioMenuBack();
    EXPECT_EQ(selectSounds(), 2);
    EXPECT_EQ(backSounds(), 1);
    EXPECT_FALSE(garage().emptyObject);  // cleared after each sound
    frames(1);
    EXPECT_EQ(selectSounds(), 2);  // still sounding
    runFor(kMenuSoundSeconds + 0.1);
    EXPECT_EQ(selectSounds(), 0);
    EXPECT_EQ(backSounds(), 0);
    frames(1);
    // children() also holds objects whose destruction is pending, which soundObjects() leaves out,
    // so one more frame runs before this count.
    EXPECT_EQ(garage().audioContainer->transform().children().size(), 1u);  // the music only
}

class DestroyAudioTest : public GarageTest {
protected:
    void SetUp() override { startGarage(); }

    // Makes a playing source of silence, at 1000 mono samples a second, so 0.1 s is 100 samples.
    // DestroyAudio comes last, when the source it has to find is already there and playing.
    GameObject& soundObject(double seconds, bool ignoresPause = false) {
        GameObject& object = engine().scene().createObject("One Shot");
        AudioSource& source = object.addComponent<AudioSource>();
        source.setClip(std::make_shared<const AudioClip>(
            "one shot", 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f)));
        source.setIgnoreListenerPause(ignoresPause);
        source.play();
        object.addComponent<DestroyAudio>();
        return object;
    }
};

TEST_F(DestroyAudioTest, RemovesItsObjectTheFrameAfterTheSoundEnds) {
    GameObject& object = soundObject(0.1);
    Ref<GameObject> sound = object;
    const AudioSource& source = *object.getComponent<AudioSource>();
    EXPECT_EQ(object.getComponent<DestroyAudio>()->audioRef.get(), &source);
    int frame = 0;
    // The limit of 100 frames ends the loop if the source keeps reporting itself playing; a 0.1 s
    // sound needs about five.
    while (source.isPlaying() && frame < 100) {
        frames(1);
        ++frame;
    }
    ASSERT_TRUE(sound);  // the frame the sound ended
    frames(1);
    EXPECT_FALSE(sound);
}

// A source the engine-wide pause holds reports itself playing until the sound is switched on
// again; its object goes at once instead of piling up and sounding all together later.
TEST_F(DestroyAudioTest, SoundsHeldByTheEngineWidePauseDoNotPileUp) {
    AudioSystem::setPaused(engine(), true);
    for (int click = 0; click < 5; ++click) garage().AudioMenuSelect();
    Ref<GameObject> menuSound = engine().scene().findIncludingInactive(RG_GarageManager::kMenuSelectObjectName);
    Ref<GameObject> ignoring = soundObject(0.5, true);
    frames(1);
    EXPECT_EQ(selectSounds(), 0);
    // The count above skips objects that are merely marked for destruction; the empty Ref proves
    // that this one is really gone.
    EXPECT_FALSE(menuSound);
    EXPECT_TRUE(ignoring);  // sounds through the pause, so it stays until it ends
    runFor(0.6);
    EXPECT_FALSE(ignoring);
}

TEST_F(DestroyAudioTest, AnObjectWithoutASourceIsRemoved) {
    Ref<GameObject> silent = engine().scene().createObject("Silent");
    silent->addComponent<DestroyAudio>();
    frames(1);
    EXPECT_FALSE(silent);
}

}  // namespace
}  // namespace ss::testing
