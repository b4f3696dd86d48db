/*
 * Checks when a requested scene replaces the active one and what becomes of the old one. loadScene
 * refuses an unknown name; for a known one the change waits for the end of the next engine frame,
 * when the old components get disable and destroy before the new ones awake. Recorder components
 * write each hook to the fixture's journal, so the order can be compared.
 */
#include "EngineFixture.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

class SceneChangeTest : public EngineFixture {
protected:
    SceneChangeTest() {
        engine.scenes().add("A",
                            [this](Scene& scene) { scene.createObject("inA").addComponent<Recorder>(journal, "a"); });
        engine.scenes().add("B",
                            [this](Scene& scene) { scene.createObject("inB").addComponent<Recorder>(journal, "b"); });
    }
};

TEST_F(SceneChangeTest, SceneChangesAtTheEndOfTheFrame) {
    ASSERT_TRUE(engine.loadScene("A"));
    EXPECT_EQ(engine.activeSceneName(), "");
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "A");
    // No start yet: A came in at the end of this frame, so start waits for the next one.
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:enable"));

    journal.clear();
    // Asked for in the middle of a frame: the rest of this frame still runs in A.
    ASSERT_TRUE(engine.loadScene("B"));
    EXPECT_NE(scene().find("inA"), nullptr);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a:start", "a:update", "a:late", "a:disable", "a:destroy", "b:awake", "b:enable"));
    EXPECT_EQ(scene().find("inA"), nullptr);
    EXPECT_NE(scene().find("inB"), nullptr);
}

TEST_F(SceneChangeTest, UnknownSceneIsRefusedAndTheGameGoesOn) {
    ASSERT_TRUE(engine.loadScene("A"));
    frames(1);
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "A");
}

TEST_F(SceneChangeTest, PendingCallsOfTheOldSceneDoNotFireInTheNewOne) {
    struct Caller : Behaviour<Caller> {
        int* calls = nullptr;
        void awake() override {
            // calls is read when the operation fires, not when it is registered, so it can be set
            // after addComponent.
            registerOperation("Call", [this] { ++*calls; });
        }
    };
    int calls = 0;
    engine.scenes().add("C", [&](Scene& scene) {
        auto& caller = scene.createObject("c").addComponent<Caller>();
        caller.calls = &calls;
    });
    engine.loadScene("C");
    frames(1);
    scene().find("c")->getComponent<Caller>()->invoke("Call", 0.5f);
    engine.loadScene("A");
    // 60 frames of 1/60 s make about 1 s, past the 0.5 s delay, so a surviving call would have
    // fired.
    frames(60);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace ss::testing
