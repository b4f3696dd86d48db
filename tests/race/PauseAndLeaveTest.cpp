/*
 * Checks pausing a race and leaving it by the buttons of its window. Pausing sets the time scale
 * to 0, shows the window and holds the sounds that are playing; the same operation undoes all of
 * this. Keys and the controller's start button reach the same toggle, but only once the race has
 * started. Leaving loads another scene, which happens in a later frame, and the time scale has to
 * be back at 1 by then.
 */
#include "RaceFixture.h"

#include "data/PrefsKeys.h"
#include "platform/audio/AudioSource.h"

namespace ss::testing {
namespace {

class PauseAndLeaveTest : public RaceFixture {
protected:
    void SetUp() override {
        // The scenes stay empty; their loaders just note the name, so that tests can see what was
        // loaded and how often.
        for (const char* name : {"Garage", "0Harbour", "1Canyon", "2Summit"}) {
            engine.scenes().add(name, [this, name](Scene&) { loaded.push_back(name); });
        }
    }
    // The name serves for the clip and the object alike. The clip lasts 30 s, longer than the
    // tests run, so a source that has stopped was held and did not simply reach its end.
    AudioSource& soundSource(const std::string& name, bool playing) {
        addSilentClip(name, 30.0);
        AudioSource& source = scene().createObject(name).addComponent<AudioSource>();
        source.setClip(engine.resources().find<const AudioClip>(name));
        if (playing) source.play();
        return source;
    }
    std::vector<std::string> loaded;
};

TEST_F(PauseAndLeaveTest, PauseStopsTimeAndSoundAndResumeSoundsOnlyWhatItHeld) {
    buildRace();
    releaseCars();
    AudioSource& engineSound = soundSource("Engine Sound", true);
    AudioSource& silent = soundSource("Idle Sound", false);
    // This source has a clip and is enabled but was never started. Resuming has to remember what
    // it held: starting every source with a clip would set this one off.
    AudioSource& switchedOff = soundSource("Off Sound", false);
    switchedOff.setEnabled(false);
    manager().PauseButton();
    EXPECT_TRUE(manager().gamePaused);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(hud().pauseWindow->activeSelf());
    EXPECT_FALSE(engineSound.isPlaying());
    const float clock = manager().gameTime;
    frames(30);
    EXPECT_EQ(manager().gameTime, clock);
    manager().PauseButton();
    EXPECT_FALSE(manager().gamePaused);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(hud().pauseWindow->activeSelf());
    EXPECT_TRUE(engineSound.isPlaying());
    EXPECT_FALSE(silent.isPlaying());  // silent before the pause, silent after it
    EXPECT_FALSE(switchedOff.isPlaying());
}

TEST_F(PauseAndLeaveTest, PauseKeyTogglesThePause) {
    buildRace();
    startRace();
    pressKey("p");
    EXPECT_TRUE(manager().gamePaused);
    // The toggle answers to the press itself. If it answered to the key being down, this frame
    // would end the pause again.
    frames(1);  // held, not pressed again
    EXPECT_TRUE(manager().gamePaused);
    pressKey("p");
    EXPECT_FALSE(manager().gamePaused);
    pressKey("q");
    EXPECT_FALSE(manager().gamePaused);
}

TEST_F(PauseAndLeaveTest, NoPauseKeyConfiguredMeansNoKeyPauses) {
    // An empty name has to match no key at all, rather than count as any key.
    data.inputData.pauseKey.clear();
    buildRace();
    startRace();
    pressKey("p");
    EXPECT_FALSE(manager().gamePaused);
}

// A game controller's start button pauses and resumes, configured pause key or not.
TEST_F(PauseAndLeaveTest, TheControllersStartButtonTogglesThePause) {
    for (const bool withPauseKey : {true, false}) {
        SCOPED_TRACE(withPauseKey ? "with a pause key" : "without a pause key");
        if (!withPauseKey) data.inputData.pauseKey.clear();
        // Built anew in each round, after the key is cleared, so the second race starts without a
        // pause key and unpaused.
        buildRace();
        startRace();
        pressKey(std::string(RG_SceneManager::kPauseButton));
        EXPECT_TRUE(manager().gamePaused);
        pressKey(std::string(RG_SceneManager::kPauseButton));
        EXPECT_FALSE(manager().gamePaused);
    }
}

TEST_F(PauseAndLeaveTest, PauseKeyDoesNothingBeforeTheRaceIsSetUp) {
    buildRace();
    pressKey("p");
    EXPECT_FALSE(manager().gamePaused);
}

// storedRace is both the race number saved in the preferences and the index of the scene that the
// test starts from.
struct LeaveCase {
    const char* operation;
    int storedRace;
    const char* scene;  // null: nothing loads
};

class LeaveButtonTest : public PauseAndLeaveTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveButtonTest, ButtonsLoadTheirScenes) {
    const LeaveCase& c = GetParam();
    store->setInt(prefs_keys::raceNumber(), c.storedRace);
    const char* const raceScenes[] = {"0Harbour", "1Canyon", "2Summit"};
    ASSERT_TRUE(engine.loadScene(raceScenes[c.storedRace]));
    // The load takes effect in this frame. Its entry is then cleared, so that loaded holds just
    // what the button causes.
    frames(1);
    loaded.clear();
    buildRace();
    startRace();
    manager().PauseButton();  // leaving from the pause window
    // The operation is called by its name and returns false for an unknown one, which would
    // otherwise look like the case where nothing loads.
    ASSERT_TRUE(manager().callOperation(c.operation));
    frames(1);
    if (c.scene) {
        EXPECT_EQ(engine.activeSceneName(), c.scene);
        EXPECT_THAT(loaded, ::testing::ElementsAre(c.scene));
    } else {
        EXPECT_TRUE(loaded.empty());
    }
}

// From race 0 the next is 1Canyon and from race 1 it is 2Summit; race 2 is the last, so its button
// leaves the player where they are.
INSTANTIATE_TEST_SUITE_P(Buttons, LeaveButtonTest,
                         ::testing::Values(LeaveCase{"RestartButton", 1, "1Canyon"},
                                           LeaveCase{"LoadGarageButton", 0, "Garage"},
                                           LeaveCase{"LoadNextLevelButton", 0, "1Canyon"},
                                           LeaveCase{"LoadNextLevelButton", 1, "2Summit"},
                                           LeaveCase{"LoadNextLevelButton", 2, nullptr}));

TEST_F(PauseAndLeaveTest, RestartedRaceRunsAtNormalSpeed) {
    // Replaces the loader from SetUp with one that builds a race, so that the restart brings up a
    // new manager.
    engine.scenes().add("0Harbour", [this](Scene&) { buildRace(); });
    ASSERT_TRUE(engine.loadScene("0Harbour"));
    frames(1);
    startRace();
    manager().PauseButton();
    // Called while the time scale is still 0. If it stayed so, the new race would stand still from
    // its first frame.
    manager().RestartButton();
    frames(2);  // the new scene's manager starts in the frame after the change
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    startRace();
    EXPECT_FALSE(manager().gamePaused);
}

}  // namespace
}  // namespace ss::testing
