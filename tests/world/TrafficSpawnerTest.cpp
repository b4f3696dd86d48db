#include "WorldFixture.h"

#include "world/aiSpwaner.h"

namespace ss::testing {
namespace {

class TrafficSpawnerTest : public WorldFixture {
protected:
    TrafficSpawnerTest() {
        {
            Scene::BuildScope build(engine.templates());
            GameObject& traffic = engine.templates().createObject("Traffic Template");
            engine.templates().createObject("Traffic Car", &traffic.transform());
        }
        GameObject& trigger = zone("Traffic Trigger", "Untagged", {0, 0, 0});
        groupA = &object("Group A", {0, 0, 0}, &trigger.transform());
        groupB = &object("Group B", {0, 0, 0}, &trigger.transform());
        groupA->setActive(false);
        groupB->setActive(false);
        Scene::BuildScope build(scene());
        spawner = &trigger.addComponent<aiSpwaner>();
        spawner->AiPrefeb = engine.templates().findIncludingInactive("Traffic Template");
    }

    // Frames until the spawner has made its instance; the game time then.
    float untilSpawned() {
        for (int i = 0; i < 100 && !spawner->Ai; ++i) frames(1);
        EXPECT_TRUE(spawner->Ai);
        return now();
    }
    void until(float time) {
        while (now() < time) frames(1);
    }
    // A collider of something that is not the player's car.
    BoxCollider& passer() {
        GameObject& made = object("Passer");
        Scene::BuildScope build(scene());
        return made.addComponent<BoxCollider>();
    }
    std::vector<bool> groupsShown() const { return {groupA->activeSelf(), groupB->activeSelf()}; }

    aiSpwaner* spawner = nullptr;
    GameObject* groupA = nullptr;
    GameObject* groupB = nullptr;
};

TEST_F(TrafficSpawnerTest, ThePlayerDrivingInMakesTrafficForNineteenSecondsAndShowsEachGroupForTwenty) {
    glidingCar({-4, 0, 0}, 5.0f);
    const float entered = untilSpawned();
    GameObject& traffic = *spawner->Ai;
    EXPECT_EQ(traffic.transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(traffic.transform().childCount(), 1u);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{true, false}));
    until(entered + 18.9f);
    EXPECT_TRUE(spawner->Ai);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{true, false}));
    until(entered + 19.1f);
    EXPECT_FALSE(spawner->Ai);  // the instance is gone
    until(entered + 20.1f);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{false, true}));
    until(entered + 40.1f);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{false, false}));
}

TEST_F(TrafficSpawnerTest, AnyOtherColliderShowsTheGroupsWithoutMakingTraffic) {
    BoxCollider& collider = passer();
    ComponentHooks::onTriggerEnter(*spawner, collider);
    frames(1);
    EXPECT_FALSE(spawner->Ai);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{true, false}));
}

// Each turn ends on the first frame at which its 20 s are up, not a frame later. Frames of 1/8 s
// from a clock at 0 land exactly on the 20 s and 40 s marks.
TEST_F(TrafficSpawnerTest, EachGroupsTurnEndsOnTheFrameItsTwentySecondsAreUp) {
    constexpr float kEighth = 0.125f;
    BoxCollider& collider = passer();
    ASSERT_EQ(now(), 0.0f);
    ComponentHooks::onTriggerEnter(*spawner, collider);
    const auto framesOfAnEighth = [this](int count) {
        for (int i = 0; i < count; ++i) engine.frame(kEighth);
    };
    framesOfAnEighth(159);
    ASSERT_EQ(now(), 19.875f);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{true, false}));
    framesOfAnEighth(1);
    ASSERT_EQ(now(), 20.0f);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{false, true}));
    framesOfAnEighth(159);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{false, true}));
    framesOfAnEighth(1);
    ASSERT_EQ(now(), 40.0f);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{false, false}));
}

// A second entry 5 s into the first pass (the same car back through the volume) starts a pass of
// its own; neither knows of the other, so the first switches each group off while the second
// still means it to be shown.
TEST_F(TrafficSpawnerTest, EveryEntryRunsItsOwnPassAndPassesOverlap) {
    BoxCollider& collider = passer();
    const float first = now();
    ComponentHooks::onTriggerEnter(*spawner, collider);
    ComponentHooks::onTriggerExit(*spawner, collider);
    until(first + 5.0f);
    ComponentHooks::onTriggerEnter(*spawner, collider);
    until(first + 20.1f);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{false, true}));
    until(first + 25.1f);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{false, true}));  // the second pass moved on to B too
    until(first + 40.1f);
    EXPECT_EQ(groupsShown(), (std::vector<bool>{false, false}));  // the first pass ended B's turn early
}

// A car's body and its larger damage trigger each report the volume: the car drives in once, and
// sends one van and one pass. Once both have left, the next drive-in counts again.
TEST_F(TrafficSpawnerTest, ACarWithTwoCollidersCountsOnceUntilBothHaveLeft) {
    GameObject& car = object("Player Car", {-30, 0, 0});
    car.setTag("Player");
    BoxCollider* colliders[2] = {};
    {
        Scene::BuildScope build(scene());
        car.addComponent<Rigidbody>().setUseGravity(false);
        for (int i = 0; i < 2; ++i) {
            GameObject& part = scene().createObject(i == 0 ? "Body" : "Damage Trigger", &car.transform());
            part.setTag("Player");
            colliders[i] = &part.addComponent<BoxCollider>();
            colliders[i]->isTrigger = i == 1;
        }
    }
    const auto vans = [this] { return scene().objectCount(); };  // each van: its root and its car
    frames(1);
    const std::size_t before = vans();
    for (BoxCollider* collider : colliders) ComponentHooks::onTriggerEnter(*spawner, *collider);
    frames(1);
    EXPECT_EQ(vans(), before + 2) << "one van (its root and its car) for one drive-in";
    until(now() + 5.0f);
    ComponentHooks::onTriggerExit(*spawner, *colliders[0]);
    ComponentHooks::onTriggerEnter(*spawner, *colliders[0]);  // the other is still inside
    frames(1);
    EXPECT_EQ(vans(), before + 2);
    for (BoxCollider* collider : colliders) ComponentHooks::onTriggerExit(*spawner, *collider);
    ComponentHooks::onTriggerEnter(*spawner, *colliders[1]);
    frames(1);
    EXPECT_EQ(vans(), before + 4) << "a second drive-in sends a second van";
}

}  // namespace
}  // namespace ss::testing
