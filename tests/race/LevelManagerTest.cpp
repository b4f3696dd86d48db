/*
 * Checks small race-scene helpers by building a few objects, stepping frames and reading which
 * objects are shown. The fixture owns an engine whose one real service is an in-memory preference
 * store. The game mode test fills that store before the scene is built, because the manager's
 * result depends on what it finds there. The other tests act on a single component and look at the
 * object it shows or hides.
 */
#include "data/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/MemoryPrefsStore.h"
#include "race/RG_DisableObjectAfter.h"
#include "race/RG_LevelManager.h"
#include "race/finishTextEnabler.h"
#include "race/loadingImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace ss::testing {
namespace {

class SceneHelperTest : public ::testing::Test {
protected:
    SceneHelperTest() : engine(log, 1, Engine::Services{store, nullptr, nullptr, nullptr, nullptr}) {
        log.setLevel(Log::Level::Silent);
    }
    GameObject& make(const std::string& name, bool shown = true) {
        GameObject& object = engine.scene().createObject(name);
        object.setActive(shown);
        return object;
    }
    // Steps the engine by a fixed 1/60 s, so a test can turn a waiting time into a frame count.
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(1.0f / 60.0f);
    }

    // Members are built in declaration order. The log and the store come before the engine because
    // its constructor receives both, and they are destroyed after it.
    Log log;
    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
    Engine engine;
};

struct GameModeCase {
    const char* stored;  // null: none stored
    bool openWorldShown;
    bool pauseAndRestartShown;
};

class LevelManagerTest : public SceneHelperTest, public ::testing::WithParamInterface<GameModeCase> {};

TEST_P(LevelManagerTest, GameModeSwitchesTheScenesObjects) {
    const GameModeCase& c = GetParam();
    if (c.stored) store->setString(prefs_keys::gameMode(), c.stored);
    RG_LevelManager* manager = nullptr;
    {
        // Inside this scope the components do not wake yet, so the manager's references are all
        // set by the time it starts. The frame after the block lets it apply the mode.
        Scene::BuildScope build(engine.scene());
        manager = &make("Level Manager").addComponent<RG_LevelManager>();
        manager->openWorldManager = make("Open World Manager", false);
        manager->pauseText = make("Pause Text");
        manager->restartButton = make("Restart Button");
        manager->spawnPointMesh = {make("Spawn Marker 1"), make("Spawn Marker 2")};
    }
    frames(1);
    EXPECT_EQ(manager->gameMode, c.stored ? c.stored : "");
    EXPECT_EQ(manager->openWorldManager->activeSelf(), c.openWorldShown);
    EXPECT_EQ(manager->pauseText->activeSelf(), c.pauseAndRestartShown);
    EXPECT_EQ(manager->restartButton->activeSelf(), c.pauseAndRestartShown);
    for (const Ref<GameObject>& marker : manager->spawnPointMesh) EXPECT_FALSE(marker->activeSelf());
}

// The lower-case case shows that the stored mode is compared exactly: "single player" hides the
// same objects as no mode at all.
INSTANTIATE_TEST_SUITE_P(Modes, LevelManagerTest,
                         ::testing::Values(GameModeCase{"SINGLE PLAYER", true, true},
                                           GameModeCase{"MULTIPLAYER", false, false},
                                           GameModeCase{nullptr, false, false},
                                           GameModeCase{"single player", false, false}));

TEST_F(SceneHelperTest, DisableObjectAfterHidesItsObjectEachTimeAfterItIsShown) {
    GameObject& banner = make("Banner", false);
    banner.addComponent<RG_DisableObjectAfter>().waitTime = 0.5f;
    banner.setActive(true);
    // 25 frames are about 0.42 s, short of the 0.5 s wait, and 10 more make about 0.58 s. The
    // second round shows that the wait starts afresh when the object is shown again.
    frames(25);
    EXPECT_TRUE(banner.activeSelf());
    frames(10);
    EXPECT_FALSE(banner.activeSelf());
    banner.setActive(true);
    frames(25);
    EXPECT_TRUE(banner.activeSelf());
    frames(10);
    EXPECT_FALSE(banner.activeSelf());
}

TEST_F(SceneHelperTest, LoadingImageShowsItsPictureOnTheButtonPress) {
    loadingImage& button = make("Play Button").addComponent<loadingImage>();
    button.loadingImg = make("Loading Picture", false);
    ASSERT_TRUE(button.callOperation("buttonClick"));
    EXPECT_TRUE(button.loadingImg->activeSelf());
}

TEST_F(SceneHelperTest, FinishTextShowsOnlyForThePlayersCar) {
    finishTextEnabler& line = make("Finish Line").addComponent<finishTextEnabler>();
    line.finishText = make("Finish Text", false);
    GameObject& opponent = make("Ava");
    opponent.setTag("Opponent");
    // The hook is called directly, so no physics step is needed. The opponent goes first: once the
    // player had shown the text, a wrong reaction to the opponent could not be seen.
    ComponentHooks::onTriggerEnter(line, opponent.addComponent<BoxCollider>());
    EXPECT_FALSE(line.finishText->activeSelf());
    GameObject& player = make("Player");
    player.setTag("Player");
    ComponentHooks::onTriggerEnter(line, player.addComponent<BoxCollider>());
    EXPECT_TRUE(line.finishText->activeSelf());
}

}  // namespace
}  // namespace ss::testing
