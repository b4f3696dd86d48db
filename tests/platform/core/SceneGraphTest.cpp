/*
 * Checks how the scene graph, the component callbacks and the frame loop behave together. Tests
 * build objects through scene() and, where callbacks matter, attach a Recorder that appends
 * entries such as "r:awake" to the shared journal. They then advance time with frames() or
 * engine.frame() and compare poses, look-ups, references or the journal with the expected state.
 * Starting a component and removing a destroyed object wait for the frame loop, so the same
 * assertion can differ before and after a frame.
 */
#include "EngineFixture.h"

#include <algorithm>

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

class SceneGraphTest : public EngineFixture {};

// Matches whole entries only. The cast to int lets callers compare the result with plain integer
// literals.
int count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

TEST_F(SceneGraphTest, ChildWorldPoseFollowsParent) {
    GameObject& parent = scene().createObject("parent");
    GameObject& child = scene().createObject("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 2});
    // The parent moves after the child's local offset is set, so the child's world pose has to
    // follow the parent's current pose.
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(math::euler(0, 90, 0));  // forward turns to +x

    // The child sits 2 units along the parent's forward, which now points to +x, so world x is 10
    // + 2 = 12 and z is 0.
    const Vec3 world = child.transform().position();
    EXPECT_NEAR(world.x, 12.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    EXPECT_NEAR(child.transform().forward().x, 1.0f, 1e-5f);
    const Vec3 back = parent.transform().inverseTransformPoint(world);
    EXPECT_NEAR(back.z, 2.0f, 1e-4f);
}

TEST_F(SceneGraphTest, ReparentingKeepsWorldPoseByDefault) {
    GameObject& a = scene().createObject("a");
    GameObject& b = scene().createObject("b");
    a.transform().setPosition({5, 1, 0});
    b.transform().setPosition({1, 2, 3});
    b.transform().setRotation(math::euler(0, 45, 0));
    // With the default second argument, the local pose is recomputed so that the world position
    // stays at (1, 2, 3). Having gained a parent, b also leaves the list of roots.
    b.transform().setParent(&a.transform());
    EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_EQ(scene().roots().size(), 1u);
    // Passing false gives up keeping the world pose; only the return to the root list is checked
    // here.
    b.transform().setParent(nullptr, false);
    EXPECT_EQ(scene().roots().size(), 2u);
}

TEST_F(SceneGraphTest, FindHonoursActiveStateAndHierarchyOrder) {
    GameObject& first = scene().createObject("root1");
    GameObject& nested = scene().createObject("target", &first.transform());
    GameObject& later = scene().createObject("target");
    later.setTag("Player");
    nested.setTag("Player");
    // Two objects share the name. The nested one wins because its root comes before the later root
    // in hierarchy order.
    EXPECT_EQ(scene().find("target"), &nested);
    first.setActive(false);
    EXPECT_EQ(scene().find("target"), &later);  // the nested one is inactive in hierarchy
    EXPECT_EQ(scene().findIncludingInactive("target"), &nested);
    EXPECT_EQ(scene().findWithTag("Player"), &later);
    // Deactivating an ancestor leaves the object's own flag set and changes only the combined
    // state.
    EXPECT_TRUE(nested.activeSelf());
    EXPECT_FALSE(nested.activeInHierarchy());
}

TEST_F(SceneGraphTest, LifecycleRunsStartBeforeFirstUpdateAndOnlyWhileActive) {
    GameObject& object = scene().createObject("o");
    object.addComponent<Recorder>(journal, "r");
    // Awake and enable run inside addComponent, before any frame; start waits for the first frame.
    EXPECT_THAT(journal, ElementsAre("r:awake", "r:enable"));
    engine.frame(1.0f / 60.0f);  // less than one physics step
    EXPECT_THAT(journal, ElementsAre("r:awake", "r:enable", "r:start", "r:update", "r:late"));

    journal.clear();
    object.setActive(false);
    frames(3);
    EXPECT_THAT(journal, ElementsAre("r:disable"));
    // Enabling again must add neither awake nor start, since both run once in a component's life.
    object.setActive(true);
    EXPECT_THAT(journal, ElementsAre("r:disable", "r:enable"));
}

TEST_F(SceneGraphTest, ComponentsOnInactiveObjectsWakeWhenFirstShown) {
    GameObject& parent = scene().createObject("parent");
    parent.setActive(false);
    GameObject& child = scene().createObject("child", &parent.transform());
    child.addComponent<Recorder>(journal, "c");
    frames(2);
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    // The first two frames give 0.033 s, of which one 0.02 s step is spent. The remaining 0.013 s
    // plus this frame's 0.017 s makes 0.03 s, enough for one more step but not two.
    frames(1);  // 0.05 s of game time in all: this frame runs one physics step
    EXPECT_THAT(journal, ElementsAre("c:awake", "c:enable", "c:start", "c:fixed", "c:update", "c:late"));
}

TEST_F(SceneGraphTest, DisabledComponentIsAwakeButGetsNoFrames) {
    GameObject& object = scene().createObject("o");
    Recorder& recorder = object.addComponent<Recorder>(journal, "r");
    // Disabling before the first frame holds back start as well as update; start then runs once
    // when the component is enabled again.
    recorder.setEnabled(false);
    frames(2);
    EXPECT_THAT(journal, ElementsAre("r:awake", "r:enable", "r:disable"));
    recorder.setEnabled(true);
    frames(1);
    EXPECT_EQ(count(journal, "r:start"), 1);
    EXPECT_EQ(count(journal, "r:update"), 1);
}

TEST_F(SceneGraphTest, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    scene().createObject("o").addComponent<Recorder>(journal, "r");
    // Each frame is worth 2.5 steps, so the remainder has to carry over between frames: dropping
    // it would give 20 steps instead of 25.
    frames(10, 0.05f);  // 0.5 s of game time = 25 fixed steps of 0.02 s
    EXPECT_EQ(count(journal, "r:fixed"), 25);
    EXPECT_EQ(count(journal, "r:update"), 10);

    journal.clear();
    engine.time().setTimeScale(0.0f);
    const double gameTime = engine.time().time();
    frames(10, 0.05f);
    EXPECT_EQ(count(journal, "r:fixed"), 0);
    EXPECT_EQ(count(journal, "r:update"), 10);  // the frame step keeps running
    EXPECT_DOUBLE_EQ(engine.time().time(), gameTime);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.0f);
}

TEST_F(SceneGraphTest, CatchUpAfterAStallIsBounded) {
    scene().createObject("o").addComponent<Recorder>(journal, "r");
    // Without a limit, 5 s would need 250 steps of 0.02 s in this single frame.
    engine.frame(5.0f);  // a five-second hitch
    EXPECT_LE(count(journal, "r:fixed"), Time::kMaxFixedStepsPerFrame);
}

TEST_F(SceneGraphTest, DestroyedObjectIsGoneAtFrameEndAndReferencesReadEmpty) {
    GameObject& parent = scene().createObject("parent");
    GameObject& child = scene().createObject("child", &parent.transform());
    child.addComponent<Recorder>(journal, "c");
    Ref<GameObject> parentRef(parent);
    // This reference points at a component of the child, so it also shows that destroying the
    // parent takes the whole subtree along.
    Ref<Recorder> recorderRef(child.getComponent<Recorder>());

    scene().destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.get(), nullptr);
    EXPECT_EQ(count(journal, "c:destroy"), 1);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(SceneGraphTest, DelayedDestroyWaitsInGameTime) {
    GameObject& object = scene().createObject("o");
    Ref<GameObject> ref(object);
    scene().destroy(object, 1.0f);
    // 59 frames are about 0.983 s, just short of the delay. The two further frames reach about
    // 1.017 s, so rounding at exactly 60 frames cannot decide the result.
    frames(59);
    EXPECT_TRUE(ref);
    frames(2);
    EXPECT_FALSE(ref);
}

// The pending delayed destroy of something destroyed at once in the meantime must not reach it
// (a sanitizer build catches the use of freed memory).
TEST_F(SceneGraphTest, DelayedDestroyOfWhatIsAlreadyGoneDoesNothing) {
    const std::size_t before = scene().objectCount();
    GameObject& doomed = scene().createObject("doomed");
    GameObject& holder = scene().createObject("holder");
    Recorder& recorder = holder.addComponent<Recorder>();
    scene().destroy(doomed, 1.0f);
    scene().destroy(recorder, 1.0f);
    scene().destroy(doomed);
    // Destroying the holder also destroys its recorder, which still has a delayed destroy pending.
    scene().destroy(holder);
    // 70 frames are about 1.17 s, so both delayed requests fall due after their targets have gone.
    frames(70);
    EXPECT_EQ(scene().objectCount(), before);
}

TEST_F(SceneGraphTest, RemovedComponentLeavesTheObject) {
    GameObject& object = scene().createObject("o");
    Recorder& recorder = object.addComponent<Recorder>();
    scene().destroy(recorder);
    EXPECT_EQ(object.getComponent<Recorder>(), nullptr);  // looked-up components skip doomed ones
    frames(1);
    EXPECT_TRUE(object.components().empty());
}

TEST_F(SceneGraphTest, ComponentLookUpInChildrenAndParents) {
    GameObject& root = scene().createObject("root");
    GameObject& middle = scene().createObject("middle", &root.transform());
    GameObject& leaf = scene().createObject("leaf", &middle.transform());
    Recorder& deep = leaf.addComponent<Recorder>();
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &deep);
    // The search upwards starts at the object itself, so the leaf finds its own component.
    EXPECT_EQ(leaf.getComponentInParent<Recorder>(), &deep);
    EXPECT_EQ(root.getComponentInParent<Recorder>(), nullptr);
    leaf.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects in the search.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &deep);
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(true).size(), 1u);
}

}  // namespace
}  // namespace ss::testing
