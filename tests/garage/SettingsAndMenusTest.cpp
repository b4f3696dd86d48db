/*
 * Exercises the settings for sound, quality and difficulty, and several buttons of the main menu,
 * on a garage scene started by the shared fixture. The settings tests fill the store if they need
 * to, call startGarage, press something, and compare the label or toggle, the engine state and the
 * stored value. The store lives on through a second startGarage in the same test, which is how a
 * restart is played out. Whatever the start is meant to read must therefore be stored before that
 * call.
 */
#include "garage/GarageFixture.h"
#include "platform/core/ExternalLinks.h"
#include "platform/video/RenderDevice.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ss::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SettingsTest : public GarageTest {
protected:
    Toggle& toggle() { return *settings().audioToggle; }
    QualitySettings& quality() { return engine().video().quality(); }
    std::string qualityLabel() { return settings().qualityText->text(); }
    // Both keys go in before startGarage, so the start finds a profile that already has a version
    // and a sound switch, unlike the empty one of the fresh install.
    void startWithStored(std::string_view audio) {
        store->setString(keys::currentVersion(), "1.04");
        store->setString(keys::audio(), audio);
        startGarage();
    }
};

TEST_F(SettingsTest, AFreshInstallHasSoundOnAndTheLowestQuality) {
    startGarage();
    EXPECT_TRUE(toggle().isOn());
    EXPECT_FALSE(AudioSystem::paused(engine()));
    // Nothing was pressed, so the start itself must have left this value in the store.
    EXPECT_EQ(store->getString(keys::audio()), "ON");
    EXPECT_EQ(quality().index(), 0);
    EXPECT_EQ(qualityLabel(), "Quality: Low");
}

TEST_F(SettingsTest, SwitchingTheSoundOffPausesEverythingAndIsRemembered) {
    startGarage();
    toggle().setIsOn(false);  // as a click would: the scene binds UpdateAudio to the change
    EXPECT_TRUE(AudioSystem::paused(engine()));
    EXPECT_EQ(store->getString(keys::audio()), "OFF");

    AudioSystem::setPaused(engine(), false);  // a new run starts unpaused
    startGarage();
    // The pause was lifted just above, so both expectations hold only if the second start reads
    // OFF from the store and pauses the audio again.
    EXPECT_FALSE(toggle().isOn());
    EXPECT_TRUE(AudioSystem::paused(engine()));

    toggle().setIsOn(true);
    EXPECT_FALSE(AudioSystem::paused(engine()));
    EXPECT_EQ(store->getString(keys::audio()), "ON");
}

TEST_F(SettingsTest, AnUnknownStoredSwitchKeepsTheToggleAsTheSceneSetIt) {
    startWithStored("maybe");
    EXPECT_TRUE(toggle().isOn());
    // The toggle wins over the unknown value and is written back, so the next start finds ON
    // instead of "maybe".
    EXPECT_EQ(store->getString(keys::audio()), "ON");
    EXPECT_FALSE(AudioSystem::paused(engine()));
}

TEST_F(SettingsTest, StoredQualityIsAppliedWithItsExpensiveChanges) {
    store->setString(keys::currentVersion(), "1.04");
    store->setInt(keys::quality(), 2);
    startGarage();
    EXPECT_EQ(quality().index(), 2);
    // Index 2 is High, with 4x anti-aliasing. Loading it at the start applies that, while stepping
    // to the same level leaves it at 0.
    EXPECT_EQ(quality().appliedAntiAliasing(), 4);
    EXPECT_EQ(qualityLabel(), "Quality: High");
}

TEST_F(SettingsTest, QualityStepsStopAtTheEndsOfTheList) {
    startGarage();
    settings().QualityUp();
    EXPECT_EQ(qualityLabel(), "Quality: Medium");
    // The fallback of -1 is no valid level, so a key that was never written cannot pass for a
    // stored 0.
    EXPECT_EQ(store->getInt(keys::quality(), -1), 1);
    settings().QualityUp();
    EXPECT_EQ(qualityLabel(), "Quality: High");
    EXPECT_EQ(quality().appliedAntiAliasing(), 0);  // stepping makes no expensive change, not even High's 4x
    settings().QualityUp();
    settings().QualityUp();  // at the top already
    EXPECT_EQ(qualityLabel(), "Quality: Ultra");
    EXPECT_EQ(store->getInt(keys::quality(), -1), 3);
    // Ultra is level 3, so three steps reach Low and the other two must stay there, without
    // wrapping round to Ultra.
    for (int step = 0; step < 5; ++step) settings().QualityDown();
    EXPECT_EQ(qualityLabel(), "Quality: Low");
    EXPECT_EQ(store->getInt(keys::quality(), -1), 0);
}

// How hard the opponents race: Normal on a fresh install and for a stored value that is none of
// the three, stepped between Easy and Hard and stored as 0, 1 or 2.
TEST_F(SettingsTest, DifficultyStepsBetweenEasyAndHardAndAnUnknownOneIsNormal) {
    startGarage();
    EXPECT_EQ(settings().difficultyText->text(), "Difficulty: Normal");
    settings().DifficultyDown();
    settings().DifficultyDown();  // at the bottom already
    EXPECT_EQ(settings().difficultyText->text(), "Difficulty: Easy");
    EXPECT_EQ(store->getInt(keys::difficulty(), -1), 0);
    // From Easy at 0, two steps reach Hard at 2, and the third must change nothing.
    for (int step = 0; step < 3; ++step) settings().DifficultyUp();
    EXPECT_EQ(settings().difficultyText->text(), "Difficulty: Hard");
    EXPECT_EQ(store->getInt(keys::difficulty(), -1), 2);

    // One value just below the range 0 to 2, one just above it and one far outside. Each pass
    // overwrites the 2 that the pass before it stored.
    for (const int unknown : {-1, 3, 40}) {
        store->setInt(keys::difficulty(), unknown);
        startGarage();
        EXPECT_EQ(settings().difficulty(), 1) << unknown;
        EXPECT_EQ(settings().difficultyText->text(), "Difficulty: Normal") << unknown;
        // The step must start from the fallback of 1, not from the stored number: counting on from
        // -1 would store 0 instead of 2.
        settings().DifficultyUp();
        EXPECT_EQ(store->getInt(keys::difficulty(), -1), 2) << unknown;
    }
}

TEST_F(GarageTest, SettingsWindowReplacesTheMenuPanel) {
    startGarage();
    garage().Button_Settings();
    EXPECT_TRUE(shown(&Ui::settingsMenuWindow));
    EXPECT_FALSE(shown(&Ui::menuWindow));
    EXPECT_EQ(selectSounds(), 1);
    // The same button closes the window again, this time with the back sound instead of the select
    // sound.
    garage().Button_Settings();
    EXPECT_FALSE(shown(&Ui::settingsMenuWindow));
    EXPECT_TRUE(shown(&Ui::menuWindow));
    EXPECT_EQ(backSounds(), 1);
}

TEST_F(GarageTest, QuitAsksFirst) {
    startGarage();
    garage().Button_QuitGame();
    EXPECT_TRUE(garage().quitConfirmIsOpen);
    EXPECT_TRUE(shown(&Ui::quitConfirmWindow));
    garage().Button_QuitGame();
    EXPECT_FALSE(shown(&Ui::quitConfirmWindow));
    EXPECT_FALSE(engine().quitRequested());
    // Opening and closing the quit question are both silent, unlike the settings window.
    EXPECT_EQ(selectSounds() + backSounds(), 0);
    garage().Button_QuitGame();
    garage().Button_QuitConfirm();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(GarageTest, ReviewAndMoreOpenTheirAddresses) {
    std::vector<std::vector<std::string>> opened;
    // Takes the place of the launcher: it records the argument list and reports success, so the
    // test can compare the exact command.
    engine().provide<ExternalLinks>(std::make_shared<ExternalLinks>(log, [&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    }));
    startGarage();
    garage().Button_Review();
    garage().Button_More();
    EXPECT_THAT(opened, ElementsAre(ElementsAre("xdg-open", "https://slipstream.example/review"),
                                    ElementsAre("xdg-open", "https://slipstream.example/developer")));
}

TEST_F(GarageTest, WithoutALinkServiceTheAddressIsOnlyLogged) {
    startGarage();
    garage().Button_Review();
    EXPECT_THAT(logLines, Contains(HasSubstr("cannot open \"https://slipstream.example/review\"")));
}

TEST_F(GarageTest, ReloadingTheGarageRemovesTheLobbyManager) {
    startGarage();
    // These refs point at objects of the scene about to be unloaded. They test false once the
    // objects are destroyed, which proves more than a hidden window would.
    Ref<GameObject> lobby = garage().lobbyManager;
    Ref<RG_GarageManager> before = garage();
    garage().ReloadGarageScene();
    EXPECT_EQ(store->getString(keys::hostDrop()), "SCENERELOADED");
    // The reload request stores its marker at once, but the scene is replaced while this frame
    // runs, so the old refs are checked after it.
    frames(1);
    EXPECT_FALSE(lobby);
    EXPECT_FALSE(before);
    EXPECT_EQ(engine().activeSceneName(), "Garage");
    frames(1);
    EXPECT_EQ(text(&Ui::currencyText), "10,000");
}

}  // namespace
}  // namespace ss::testing
