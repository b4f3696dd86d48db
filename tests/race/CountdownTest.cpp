/*
 * Checks the countdown before a race, frame by frame, from the start of the race to the release of
 * the cars. The manager's clock runs down from readyTime, the countdown sound starts once two
 * seconds or less are left, and at zero the player's and the computer drivers' controls are
 * switched on together while the same clock begins to count up. Further tests cover short, absent,
 * paused and silent countdowns.
 */
#include "RaceFixture.h"

#include "ai/CarAIControl.h"
#include "platform/audio/AudioSource.h"
#include "vehicle/CarUserControl.h"

namespace ss::testing {
namespace {

class CountdownTest : public RaceFixture {
protected:
    // Registered before a race is built, so that the manager finds a clip under the name it plays.
    CountdownTest() { addSilentClip(std::string(RG_SceneManager::kRaceTimerSoundName), 2.5); }

    GameObject* countdownSound() { return scene().find(RG_SceneManager::kRaceTimerSoundName); }
    // Racer 0 is the player, whose control is a different component, so the loop starts at 1.
    // Together with anyReleased this tells a joint release from a partial one.
    bool released() {
        bool all = manager().playerController->enabled();
        for (int i = 1; i < manager().racerCount(); ++i) all = all && racer(i).aIController->enabled();
        return all;
    }
    bool anyReleased() {
        bool any = manager().playerController->enabled();
        for (int i = 1; i < manager().racerCount(); ++i) any = any || racer(i).aIController->enabled();
        return any;
    }
};

TEST_F(CountdownTest, SoundAtTwoSecondsLeftThenEveryCarIsReleasedInTheSameFrame) {
    buildRace({.readyTime = 3.0f});
    startRace();
    EXPECT_FLOAT_EQ(manager().gameTime, 3.0f);
    EXPECT_EQ(textOf(hud().timerText), "");
    frames(1);
    EXPECT_EQ(textOf(hud().timerText), "00:02.983");
    frames(58);  // 59 frames: 0.983 s gone, just over 2 s left
    EXPECT_EQ(countdownSound(), nullptr);
    EXPECT_FALSE(manager().playedRaceTimerAudio);
    // Frame 60 falls on two seconds exactly, where float rounding could decide either way, so the
    // test checks at 59 and 61 frames.
    frames(2);
    ASSERT_NE(countdownSound(), nullptr);
    EXPECT_TRUE(countdownSound()->getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(manager().playedRaceTimerAudio);
    int frame = 61;
    // Stops at the first car released, so that the check after it fails if another car lags by a
    // frame. The limit of 400 ends the loop if no car is ever released.
    while (!anyReleased() && frame < 400) {
        frames(1);
        ++frame;
    }
    EXPECT_TRUE(released());  // all together
    EXPECT_TRUE(manager().countUp);
    EXPECT_FALSE(manager().countDown);
    EXPECT_FALSE(manager().readyTimer);
    EXPECT_NEAR(frame, 181, 1);                   // readyTime after StartGame, rounded up to the next frame
    EXPECT_FLOAT_EQ(manager().gameTime, kFrame);  // the release frame already counts
    frames(60);
    EXPECT_NEAR(manager().gameTime, 61 * kFrame, 1e-4);
    EXPECT_EQ(textOf(hud().timerText), "00:01.017");
}

TEST_F(CountdownTest, CountdownSoundRemovesItselfWhenDone) {
    buildRace({.readyTime = 2.0f});
    startRace();
    frames(1);
    ASSERT_NE(countdownSound(), nullptr);
    // 156 frames are 2.6 s, past the end of the clip. The cars were due after 2 s, so the sound
    // plays on beyond the release.
    frames(155);  // 2.5 s clip
    EXPECT_EQ(countdownSound(), nullptr);
}

TEST_F(CountdownTest, ShortCountdownPlaysTheSoundOnTheFirstFrame) {
    buildRace({.readyTime = 1.5f});
    startRace();
    EXPECT_EQ(countdownSound(), nullptr);
    // The clock starts below two seconds, so the sound has to depend on being under the mark, not
    // on passing it.
    frames(1);
    EXPECT_NE(countdownSound(), nullptr);
}

TEST_F(CountdownTest, NoCountdownReleasesOnTheFirstFrameWithoutTheSound) {
    buildRace({.readyTime = 0.0f});
    startRace();
    EXPECT_FALSE(anyReleased());
    frames(1);
    EXPECT_TRUE(released());
    frames(10);
    EXPECT_EQ(countdownSound(), nullptr);
    EXPECT_FALSE(manager().playedRaceTimerAudio);
}

TEST_F(CountdownTest, PauseFreezesTheCountdownWhereItStood) {
    buildRace({.readyTime = 3.0f});
    startRace();
    frames(30);
    const float left = manager().gameTime;
    manager().PauseButton();
    // Five seconds of frames, more than the whole countdown: a clock that still ran would release
    // the cars.
    frames(300);
    EXPECT_FLOAT_EQ(manager().gameTime, left);
    EXPECT_FALSE(anyReleased());
    manager().PauseButton();
    frames(1);
    EXPECT_NEAR(manager().gameTime, left - kFrame, 1e-5);
}

TEST_F(CountdownTest, MissingCountdownClipKeepsTheRaceGoingWithAWarning) {
    // A null clip under the same name, put in before the race is built, takes the place of the
    // fixture's silent one.
    engine.resources().add<const AudioClip>(std::string(RG_SceneManager::kRaceTimerSoundName), nullptr);
    buildRace({.readyTime = 1.0f});
    releaseCars();
    EXPECT_EQ(countdownSound(), nullptr);
    EXPECT_TRUE(warned("the countdown is silent"));
    EXPECT_TRUE(released());
}

}  // namespace
}  // namespace ss::testing
