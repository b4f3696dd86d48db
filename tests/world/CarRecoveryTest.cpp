/*
 * Tests how a car gets back on its wheels through CarSelfRighting and spawnee, and how Respwaner
 * asks for it on demand. The car built by the fixture has no gravity and no collider, so it moves
 * only as the test or the component decides, and trigger contacts are played by calling the hooks
 * with tagged volumes. A shared set of poses checks the rule both components follow: overturned
 * and nearly still for 3 s. The other tests cover where they differ, such as the heading after a
 * put-back, the world floor and the counting of volumes.
 */
#include "WorldFixture.h"

#include "world/CarSelfRighting.h"
#include "world/Respwaner.h"
#include "world/spawnee.h"

#include <functional>

namespace ss::testing {
namespace {

enum class Recovery { SelfRighting, Spawnee };

struct PoseCase {
    const char* name;
    float rollDegrees;  // about the car's forward axis
    float speed;        // metres per second along x
    // Whether the car should be righted after 3 s. Tilt alone is not enough: at 60 degrees the up
    // axis still has a height of 0.5, and the car is left as it is.
    bool putBack;
};

// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.name; }

class CarRecoveryTest : public WorldFixture {
protected:
    // A weightless car body at `position` with the recovery component; nothing else touches it.
    GameObject& car(Recovery kind, const Vec3& position, float rollDegrees = 0.0f, float speed = 0.0f) {
        GameObject& made = object("Car", position);
        made.setTag("Player");
        made.transform().setRotation(math::angleAxis(rollDegrees, math::kForward));
        Scene::BuildScope build(scene());
        Rigidbody& body = made.addComponent<Rigidbody>();
        // Without gravity the car stays at the height and in the pose it is given, so the wait of
        // several seconds does not change the case being tested.
        body.setUseGravity(false);
        body.setVelocity({speed, 0.0f, 0.0f});
        if (kind == Recovery::SelfRighting) {
            made.addComponent<CarSelfRighting>();
        } else {
            made.addComponent<spawnee>();
        }
        return made;
    }
    // A tagged collider to hand to a trigger hook, as if the car had driven into it.
    Component& volume(const std::string& tag, const Vec3& position = Vec3(0.0f)) {
        GameObject& made = object(tag, position);
        made.setTag(tag);
        Scene::BuildScope build(scene());
        BoxCollider& box = made.addComponent<BoxCollider>();
        // As a trigger the box reports contacts but pushes nothing. The tag is what the recovery
        // hooks go by, so tests name volumes by their tag.
        box.isTrigger = true;
        return box;
    }
    // A height of 0.999 for the up axis allows about 2.5 degrees of lean, enough for rounding but
    // not for a car left tilted.
    static bool upright(const GameObject& object) { return object.transform().up().y > 0.999f; }
};

class CarRecoveryRule : public CarRecoveryTest, public ::testing::WithParamInterface<std::tuple<PoseCase, Recovery>> {};

TEST_P(CarRecoveryRule, PutsBackOnlyACarLyingStillForThreeSeconds) {
    const auto& [pose, kind] = GetParam();
    GameObject& tested = car(kind, {0, 5, 0}, pose.rollDegrees, pose.speed);
    // The checks at 2.9 s and 3.2 s enclose the 3 s limit. At the first, a car is upright only if
    // it began so; at the second, the overturned slow ones must have joined it. Of the roof cases,
    // 0.9 m/s still counts as lying still and 2 m/s does not.
    seconds(2.9f);
    EXPECT_EQ(upright(tested), pose.rollDegrees == 0.0f) << "put back too early";
    seconds(0.3f);
    EXPECT_EQ(upright(tested), pose.putBack || pose.rollDegrees == 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Poses, CarRecoveryRule,
                         ::testing::Combine(::testing::Values(PoseCase{"UprightAndStopped", 0.0f, 0.0f, false},
                                                              PoseCase{"TiltedButUpAndStopped", 60.0f, 0.0f, false},
                                                              PoseCase{"OnItsSideAndStopped", 90.0f, 0.0f, true},
                                                              PoseCase{"OnItsRoofAndStopped", 180.0f, 0.0f, true},
                                                              PoseCase{"OnItsRoofAndCreeping", 180.0f, 0.9f, true},
                                                              PoseCase{"OnItsRoofAndSliding", 180.0f, 2.0f, false}),
                                            ::testing::Values(Recovery::SelfRighting, Recovery::Spawnee)),
                         [](const auto& info) {
                             // Six poses with two components give twelve tests, named like
                             // OnItsRoofAndStopped_Spawnee. Test names must be unique and made of
                             // letters, digits and underscores.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Recovery::SelfRighting ? "_SelfRighting" : "_Spawnee");
                         });

TEST_F(CarRecoveryTest, SelfRightingReturnsToTheLastSpawnPointWithItsHeadingAndAtRest) {
    GameObject& tested = car(Recovery::SelfRighting, {0, 0, 0});
    frames(1);
    tested.transform().setPositionAndRotation({40, 0, 0}, math::euler(0.0f, 90.0f, 0.0f));
    // The spawn point is reached at x = 40 with a heading of 90 degrees, so both are stored here.
    // The car is then overturned at x = 80, and the put-back must bring back the stored pose and
    // not the latest one.
    ComponentHooks::onTriggerEnter(*tested.getComponent<CarSelfRighting>(), volume("Spawn_points"));
    tested.transform().setPositionAndRotation({80, 0, 0}, math::angleAxis(180.0f, math::kForward));
    // Slow enough to count as lying still, but not zero, so the final check proves that the
    // put-back itself stops the car.
    tested.getComponent<Rigidbody>()->setVelocity({0.5f, 0.0f, 0.0f});
    seconds(3.2f);
    EXPECT_NEAR(glm::distance(tested.transform().position(), Vec3(40, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(tested.transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_TRUE(upright(tested));
    EXPECT_EQ(tested.getComponent<Rigidbody>()->velocity(), Vec3(0.0f));
}

TEST_F(CarRecoveryTest, SelfRightingBeforeAnySpawnPointReturnsToTheStartFacingForward) {
    GameObject& tested = car(Recovery::SelfRighting, {3, 0, 4});
    frames(1);
    tested.transform().setPositionAndRotation({50, 0, 0}, math::euler(0.0f, 45.0f, 180.0f));
    // Called directly, so no waiting time applies. The start position was taken during the frame
    // above; the heading of 45 degrees is dropped in favour of straight ahead.
    tested.getComponent<CarSelfRighting>()->RightCar();
    EXPECT_EQ(tested.transform().position(), Vec3(3, 0, 4));
    EXPECT_NEAR(glm::dot(tested.transform().forward(), math::kForward), 1.0f, 1e-4f);
}

TEST_F(CarRecoveryTest, AnOverturnedCarOnTheGroundIsPutBackOnItsWheels) {
    {
        GameObject& ground = object("Ground", {0, -0.5f, 0});
        Scene::BuildScope build(scene());
        // The box is 1 high and centred at -0.5, so its top is at y = 0. The car's box is 0.5 high
        // and therefore rests with its centre at 0.25, the height expected at the end.
        ground.addComponent<BoxCollider>().size = {200, 1, 200};
    }
    GameObject& tested = object("Player Car", {0, 0.3f, 0});
    tested.setTag("Player");
    {
        Scene::BuildScope build(scene());
        tested.addComponent<BoxCollider>().size = {1.8f, 0.5f, 4.2f};
        tested.addComponent<Rigidbody>().setMass(1200.0f);
        tested.addComponent<CarSelfRighting>();
    }
    seconds(0.5f);
    tested.transform().setPositionAndRotation({20, 1.0f, 0}, math::angleAxis(180.0f, math::kForward));
    // After 2 s the car has landed but the 3 s are not up, so it must still be on its roof.
    // Another 2 s go past the limit with time to spare for the fall and the settling.
    seconds(2.0f);
    EXPECT_LT(tested.transform().up().y, -0.99f);  // resting on its roof
    seconds(2.0f);
    EXPECT_GT(tested.transform().up().y, 0.99f);
    EXPECT_LT(glm::distance(tested.transform().position(), Vec3(0, 0.25f, 0)), 0.2f);
}

TEST_F(CarRecoveryTest, SpawneeLevelsTheCarAtTheSpawnPointKeepingItsHeadingAndSpeed) {
    GameObject& tested = car(Recovery::Spawnee, {0, 0, 0});
    frames(1);
    EXPECT_EQ(tested.getComponent<spawnee>()->SavePosition, Vec3(0.0f));  // not taken at start
    tested.transform().setPosition({10, 0, 0});
    ComponentHooks::onTriggerEnter(*tested.getComponent<spawnee>(), volume("Spawn_points"));
    // The right-hand rotation applies first: the car rolls about its own forward axis and is then
    // turned to face along x. In the opposite order the roll would swing the nose upwards and the
    // heading would be lost.
    const Quat headingEastOnItsSide = math::angleAxis(90.0f, math::kUp) * math::angleAxis(90.0f, math::kForward);
    tested.transform().setPositionAndRotation({30, 0, 0}, headingEastOnItsSide);
    seconds(3.2f);
    EXPECT_NEAR(glm::distance(tested.transform().position(), Vec3(10, 0, 0)), 0.0f, 1e-3f);
    // The spawn point was reached facing forward, yet the car now faces along x: spawnee keeps the
    // heading the car had when it overturned, where CarSelfRighting restores the stored one.
    EXPECT_NEAR(glm::dot(tested.transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_TRUE(upright(tested));
}

// What a put-back exists for: a car lying on its roof (above) or one that has left the world.
// Scraping a fence and then touching any other trigger, however soon, is neither: the car stays
// where its driver put it (once measured sending a car from 1,211 m along the road back to 27 m).
struct FenceCase {
    const char* name;
    float secondsToNextTrigger;
    // Measured against the floor of -50 set in the test: -60 is out of the world, -49 is not.
    float heightAfter;  // where the car is when it touches the next trigger
    bool putBack;
};

void PrintTo(const FenceCase& c, std::ostream* out) { *out << c.name; }

class SpawneeFence : public CarRecoveryTest, public ::testing::WithParamInterface<FenceCase> {};

TEST_P(SpawneeFence, PutsBackOnlyACarThatLeftTheWorldThroughAFence) {
    GameObject& tested = car(Recovery::Spawnee, {10, 0, 0}, 0.0f, 0.0f);
    spawnee& recovery = *tested.getComponent<spawnee>();
    recovery.worldFloor = -50.0f;
    frames(1);
    ComponentHooks::onTriggerEnter(recovery, volume("Spawn_points"));
    tested.transform().setPosition({25, 0, 0});
    ComponentHooks::onTriggerEnter(recovery, volume("fence_hit"));
    // The fence is counted at once. The cases wait 1.5 s or 2.2 s, either side of the 2 s or so
    // after which the count goes back to 0, and neither wait may cause a put-back by itself.
    EXPECT_EQ(recovery.trigger_Counter, 1);
    seconds(GetParam().secondsToNextTrigger);
    const Vec3 after{30, GetParam().heightAfter, 0};
    tested.transform().setPosition(after);
    ComponentHooks::onTriggerEnter(recovery, volume("barrel_hit"));
    // Looking every half second up to 2.5 s also catches a put-back that comes late. The first
    // mismatch ends the test and prints the time at which it was seen.
    for (int i = 0; i < 5; ++i) {
        seconds(0.5f);
        ASSERT_EQ(tested.transform().position(), GetParam().putBack ? Vec3(10, 0, 0) : after) << 0.5f * (i + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Spawnee, SpawneeFence,
                         ::testing::Values(FenceCase{"SoonAfterTheFence", 1.5f, 0.0f, false},
                                           FenceCase{"LongAfterTheFence", 2.2f, 0.0f, false},
                                           FenceCase{"BelowTheWorldAfterTheFence", 1.5f, -60.0f, true},
                                           FenceCase{"FallenJustShortOfTheFloor", 1.5f, -49.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A car that has fallen out of the world comes back at rest, whatever it hit on the way.
TEST_F(CarRecoveryTest, SpawneeBringsACarThatLeftTheWorldBackAtRest) {
    GameObject& tested = car(Recovery::Spawnee, {10, 0, 0});
    spawnee& recovery = *tested.getComponent<spawnee>();
    recovery.worldFloor = -50.0f;
    frames(1);
    ComponentHooks::onTriggerEnter(recovery, volume("Spawn_points"));
    // The car starts 5 m above the floor and falls at a steady 30 m/s, as it has no gravity, so it
    // crosses -50 after about 0.17 s, well within the wait. No fence is involved.
    tested.transform().setPositionAndRotation({400, -45, 0}, math::euler(0.0f, 90.0f, 30.0f));
    tested.getComponent<Rigidbody>()->setVelocity({0.0f, -30.0f, 0.0f});
    seconds(0.5f);
    EXPECT_EQ(tested.transform().position(), Vec3(10, 0, 0));
    EXPECT_TRUE(upright(tested));
    // The turn of 90 degrees survives while the roll of 30 is levelled out.
    EXPECT_NEAR(glm::dot(tested.transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-3f);
    EXPECT_EQ(tested.getComponent<Rigidbody>()->velocity(), Vec3(0.0f));
}

// The car's body and its larger damage trigger each report a volume; the car passes it once. A
// car switched off inside a volume hears of no exit, so its next entry counts again.
TEST_F(CarRecoveryTest, SpawneeCountsAFenceOncePerPassOfTheCar) {
    GameObject& tested = car(Recovery::Spawnee, {10, 0, 0});
    spawnee& recovery = *tested.getComponent<spawnee>();
    frames(1);
    Component& fence = volume("fence_hit");
    // Entries and exits keep a tally of the car's colliders inside the volume, and only the step
    // from none to one counts as a pass. Here it goes 1, 2, then 1, 2 again, down to 0 and up to
    // 1, so trigger_Counter reaches 2 and not 4.
    ComponentHooks::onTriggerEnter(recovery, fence);
    ComponentHooks::onTriggerEnter(recovery, fence);
    EXPECT_EQ(recovery.trigger_Counter, 1);
    ComponentHooks::onTriggerExit(recovery, fence);
    ComponentHooks::onTriggerEnter(recovery, fence);  // one collider still inside
    EXPECT_EQ(recovery.trigger_Counter, 1);
    ComponentHooks::onTriggerExit(recovery, fence);
    ComponentHooks::onTriggerExit(recovery, fence);
    ComponentHooks::onTriggerEnter(recovery, fence);  // back through it
    EXPECT_EQ(recovery.trigger_Counter, 2);
    seconds(2.1f);
    EXPECT_EQ(recovery.trigger_Counter, 0);
    // One collider is still tallied as inside at this point. Switching off must clear that tally,
    // or the next entry would look like a second collider of the same pass and go uncounted.
    tested.setActive(false);
    tested.setActive(true);
    ComponentHooks::onTriggerEnter(recovery, fence);  // still inside when switched off
    EXPECT_EQ(recovery.trigger_Counter, 1);
}

TEST_F(CarRecoveryTest, SelfRightingKeepsWhereTheCarFirstReachedTheSpawnPoint) {
    GameObject& tested = car(Recovery::SelfRighting, {10, 0, 0});
    CarSelfRighting& recovery = *tested.getComponent<CarSelfRighting>();
    frames(1);
    Component& spawnPoint = volume("Spawn_points");
    ComponentHooks::onTriggerEnter(recovery, spawnPoint);  // the damage trigger, reaching further
    tested.transform().setPosition({12, 0, 0});
    ComponentHooks::onTriggerEnter(recovery, spawnPoint);  // the body
    // The second entry belongs to the same pass and must not move the saved point from 10 to 12.
    // Once both colliders have left, a new entry does save 12.
    EXPECT_EQ(recovery.SavePosition, Vec3(10, 0, 0));
    ComponentHooks::onTriggerExit(recovery, spawnPoint);
    ComponentHooks::onTriggerExit(recovery, spawnPoint);
    ComponentHooks::onTriggerEnter(recovery, spawnPoint);
    EXPECT_EQ(recovery.SavePosition, Vec3(12, 0, 0));
}

TEST_F(CarRecoveryTest, TheRespawnControlRightsThePlayersCar) {
    GameObject& tested = car(Recovery::SelfRighting, {0, 0, 0});
    GameObject& control = object("Respawn Button");
    Respwaner* respawn = nullptr;
    {
        Scene::BuildScope build(scene());
        respawn = &control.addComponent<Respwaner>();
    }
    frames(1);
    // A lean of 30 degrees does not trigger the automatic righting, and no time passes before the
    // checks, so the change must come from reSpawner.
    tested.transform().setPositionAndRotation({15, 0, 0}, math::angleAxis(30.0f, math::kForward));
    respawn->reSpawner();
    EXPECT_EQ(respawn->rightCar.get(), &tested);
    EXPECT_EQ(respawn->myscript.get(), tested.getComponent<CarSelfRighting>());
    EXPECT_EQ(tested.transform().position(), Vec3(0.0f));
    EXPECT_TRUE(upright(tested));
}

TEST_F(CarRecoveryTest, TheRespawnControlWithoutAPlayerCarDoesNothing) {
    GameObject& control = object("Respawn Button");
    Respwaner* respawn = nullptr;
    {
        Scene::BuildScope build(scene());
        respawn = &control.addComponent<Respwaner>();
    }
    frames(1);
    // The scene holds no car, so the lookup finds nothing and rightCar stays empty; the call has
    // to cope with that rather than use a null car.
    EXPECT_NO_THROW(respawn->reSpawner());
    EXPECT_FALSE(respawn->rightCar);
}

}  // namespace
}  // namespace ss::testing
