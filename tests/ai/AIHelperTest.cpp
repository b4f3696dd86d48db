#include "AIDriverFixture.h"

#include <optional>

namespace ss::testing {
namespace {

// Where a test puts a box round the car (which stands at the origin facing +z): in the forward
// ray 7.5 m ahead, in a diagonal ray 3.7 m out, in a side ray 2 m out, or pressed to its nose.
enum class Spot { Ahead, AheadLeft, AheadRight, Left, Right, AtTheNose };

// Without avoidTagged the box gets an empty tag, so it is a plain wall that lands in the "other"
// flags.
struct Box {
    Spot spot;
    bool avoidTagged = false;
};

// An opponent with its whole AI, standing on the route's first straight, held on the brakes
// unless told to drive; the race is on (released, first waypoint passed).
class AIHelperTest : public AIDriverFixture {
protected:
    void SetUp() override {
        flatGround();
        buildRoute({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}});
        ai = aiCar({0, 0, 0}, 0.0f);
        helper = ai.helper;
        helper->rotationSpeed = 30.0f;  // slow enough that a turn keeps the obstacle in view
        // Settled with the driver off: once held on the handbrake the car could not drive off.
        ai.driver->setEnabled(false);
        seconds(1.0f);
        ai.driver->setEnabled(true);
        ai.driver->m_Driving = false;
        // Tests that time a put-back count from here, so the second spent settling must not
        // shorten their wait.
        helper->timer = 0.0f;
    }

    // Positions are box centres, so the distance to the car follows from half the size: Ahead is
    // centred at z = 8 and 1 m deep, which puts its near face at 7.5, and Left is centred at x =
    // -2.5 and 1 m wide, which puts its inner face at -2. AtTheNose is 8 m wide with its near face
    // at z = 2.25.
    GameObject& place(const Box& box) {
        const std::string tag = box.avoidTagged ? kAvoidTag : "";
        const Vec3 north{0, 0, 1};
        switch (box.spot) {
            case Spot::Ahead: return wall({0, 0, 8}, north, {3, 2, 1}, tag);
            case Spot::AheadLeft: return wall({-2.5f, 0, 3}, north, {1, 2, 1}, tag);
            case Spot::AheadRight: return wall({2.5f, 0, 3}, north, {1, 2, 1}, tag);
            case Spot::Left: return wall({-2.5f, 0, 0}, north, {1, 2, 3}, tag);
            case Spot::Right: return wall({2.5f, 0, 0}, north, {1, 2, 3}, tag);
            case Spot::AtTheNose: return wall({0, 0, 2.5f}, north, {8, 2, 0.5f}, tag);
        }
        // Reached by no named Spot; it gives the function a reference to return on the path after
        // the switch.
        return wall({}, north, {1, 1, 1});
    }

    // Gone from the next frame on (objects are destroyed at the end of a frame).
    void remove(GameObject& object) {
        // The step completes the destruction, so the caller's reference must not be used
        // afterwards. During that step the object is still there and rays can still hit it.
        engine.destroy(object);
        steps(1);
    }

    float yaw() const { return ai.car.root->transform().eulerAngles().y; }
    float caution() const { return ai.driver->m_CautiousSpeedFactor; }

    AICar ai;
    RG_AIHelper* helper = nullptr;
};

TEST_F(AIHelperTest, OnTheOpenRoadNothingIsSeenAndTheCautionIsHalf) {
    const float before = yaw();
    steps(10);
    for (const bool flag : {helper->forwardHit, helper->rightHit, helper->leftHit, helper->rightSide, helper->leftSide,
                            helper->forwardOtherHit, helper->rightOtherHit, helper->leftOtherHit,
                            helper->rightOtherSide, helper->leftOtherSide}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(caution(), RG_AIHelper::kOpenRoadCaution);
    EXPECT_NEAR(yaw(), before, 0.05f);
    EXPECT_EQ(helper->stuckTimer, 0.0f);
    EXPECT_TRUE(warnings.empty());
}

// The rays see what physics moved: a frame with no physics step (frames shorter than the step)
// casts none, one with several casts them once.
TEST_F(AIHelperTest, TheRaysLookOnceInEachFrameWithAPhysicsStep) {
    for (const float frameSeconds : {1.0f / 60.0f, 1.0f / 50.0f, 1.0f / 20.0f}) {
        const std::uint64_t before = helper->feelCount();
        std::uint64_t framesWithAStep = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const std::int64_t stepsBefore = engine.time().fixedStepCount();
            engine.frame(frameSeconds);
            if (engine.time().fixedStepCount() != stepsBefore) ++framesWithAStep;
        }
        EXPECT_GT(framesWithAStep, 0u);
        EXPECT_EQ(helper->feelCount() - before, framesWithAStep) << "frames of " << frameSeconds << " s";
    }
}

TEST_F(AIHelperTest, EachRaySetsItsOwnFlagsAndAFlagStaysUntilItsRaySeesNothing) {
    // Pointers to members let one loop check both flags of a ray, the one for tagged obstacles and
    // the one for anything else.
    struct Expect {
        Spot spot;
        bool RG_AIHelper::*avoid;
        bool RG_AIHelper::*other;
    };
    const Expect rays[] = {
        {Spot::Ahead, &RG_AIHelper::forwardHit, &RG_AIHelper::forwardOtherHit},
        {Spot::AheadLeft, &RG_AIHelper::leftHit, &RG_AIHelper::leftOtherHit},
        {Spot::AheadRight, &RG_AIHelper::rightHit, &RG_AIHelper::rightOtherHit},
        {Spot::Left, &RG_AIHelper::leftSide, &RG_AIHelper::leftOtherSide},
        {Spot::Right, &RG_AIHelper::rightSide, &RG_AIHelper::rightOtherSide},
    };
    race->clockRunning = false;  // no turning away meanwhile
    for (const Expect& ray : rays) {
        GameObject& plain = place({ray.spot, false});
        steps(1);
        EXPECT_FALSE(helper->*ray.avoid);
        EXPECT_TRUE(helper->*ray.other);
        // The plain box is still hit during this step and the tagged one is placed before the
        // next, so the ray has no empty frame in between. That is why the "other" flag is expected
        // to survive below.
        remove(plain);
        GameObject& tagged = place({ray.spot, true});
        steps(1);
        EXPECT_TRUE(helper->*ray.avoid);
        EXPECT_TRUE(helper->*ray.other) << "kept from the plain box";
        remove(tagged);
        // The first step in which the ray finds nothing, and so the one that clears both flags
        // together.
        steps(1);
        EXPECT_FALSE(helper->*ray.avoid);
        EXPECT_FALSE(helper->*ray.other);
    }
}

// One situation and its outcome after five steps. The defaults describe a race that is on; a case
// overrides them to show that the helper does not turn the car during the countdown or before the
// first waypoint.
struct AvoidCase {
    const char* name;
    std::vector<Box> boxes;
    float caution;
    int turn;  // -1 left, +1 right, 0 none
    bool clockRunning = true;
    int waypointsPassed = 1;
};

class AIHelperAvoidTest : public AIHelperTest, public ::testing::WithParamInterface<AvoidCase> {};

TEST_P(AIHelperAvoidTest, AnAvoidTaggedObstacleAheadTurnsTheCarToAFreeSideOrSlowsIt) {
    const AvoidCase& c = GetParam();
    race->clockRunning = c.clockRunning;
    race->waypointsPassed = c.waypointsPassed;
    for (const Box& box : c.boxes) place(box);
    const float before = yaw();
    steps(5);
    EXPECT_EQ(caution(), c.caution);
    EXPECT_NEAR(math::deltaAngle(before, yaw()), static_cast<float>(c.turn) * helper->rotationSpeed * 5.0f * kStep,
                0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, AIHelperAvoidTest,
    ::testing::Values(
        AvoidCase{"PlainWallAhead", {{Spot::Ahead}}, RG_AIHelper::kWallAheadCaution, 0},
        AvoidCase{"ObstacleAheadLeftFree", {{Spot::Ahead, true}}, RG_AIHelper::kSteeringRoundCaution, -1},
        AvoidCase{"ObstacleAheadInTheCountdown", {{Spot::Ahead, true}}, RG_AIHelper::kHemmedInCaution, 0, false},
        AvoidCase{
            "ObstacleAheadBeforeTheFirstWaypoint", {{Spot::Ahead, true}}, RG_AIHelper::kHemmedInCaution, 0, true, 0},
        AvoidCase{
            "ObstacleAheadWallOnTheLeft", {{Spot::Ahead, true}, {Spot::Left}}, RG_AIHelper::kSteeringRoundCaution, 1},
        AvoidCase{"ObstacleAheadObstacleOnTheLeft",
                  {{Spot::Ahead, true}, {Spot::Left, true}},
                  RG_AIHelper::kSteeringRoundCaution,
                  1},
        AvoidCase{"ObstacleAheadRight", {{Spot::AheadRight, true}}, RG_AIHelper::kSteeringRoundCaution, -1},
        AvoidCase{"ObstacleAheadLeft", {{Spot::AheadLeft, true}}, RG_AIHelper::kSteeringRoundCaution, 1},
        AvoidCase{"HemmedIn",
                  {{Spot::AheadLeft, true}, {Spot::AheadRight, true}, {Spot::Left}, {Spot::Right}},
                  RG_AIHelper::kHemmedInCaution,
                  0}),
    [](const ::testing::TestParamInfo<AvoidCase>& info) { return std::string(info.param.name); });

// The trigger's near face is at z = 4.5, in front of the box at 7.5, so it hides the box from the
// forward ray. Such a hit neither sets nor clears a flag, which leaves the last real sighting
// standing until the ray finds nothing.
TEST_F(AIHelperTest, AWaypointTriggerInFrontChangesNoFlag) {
    race->clockRunning = false;
    GameObject& behindIt = place({Spot::Ahead});
    steps(1);
    ASSERT_TRUE(helper->forwardOtherHit);
    GameObject& waypoint = wall({0, 0, 5}, {0, 0, 1}, {14, 4, 1}, std::string(RG_AIHelper::kWaypointTag), true);
    steps(1);
    EXPECT_TRUE(helper->forwardOtherHit);
    remove(behindIt);
    // One more step after the removal, so that the flag is read after a frame in which only the
    // trigger was in the ray.
    steps(1);
    EXPECT_TRUE(helper->forwardOtherHit) << "the trigger is the nearest hit";
    remove(waypoint);
    steps(1);
    EXPECT_FALSE(helper->forwardOtherHit);
    EXPECT_FALSE(helper->forwardHit);
}

TEST_F(AIHelperTest, TheCarDoesNotSeeItself) {
    {
        Scene::BuildScope build(scene());
        // The collider sits on a child object, so the helper has to recognise the whole car as its
        // own and not just the root object.
        GameObject& mirror = scene().createObject("Mirror", &ai.car.root->transform());
        mirror.transform().setLocalPosition({0.0f, 1.0f, 3.0f});  // right in the forward ray
        mirror.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    }
    steps(2);
    EXPECT_FALSE(helper->forwardOtherHit);
    EXPECT_EQ(caution(), RG_AIHelper::kOpenRoadCaution);
}

// Only the root carries the tag, while the ray meets the untagged cabin on a child. The hit must
// therefore be judged by the car it belongs to; judged by the collider's own object it would set
// forwardOtherHit instead.
TEST_F(AIHelperTest, ACarTaggedOnItsRootIsAnObstacleWhicheverColliderTheRayMeets) {
    VehicleTestCar other = buildCar({0.0f, 0.5f, 9.0f});
    other.root->setTag(kAvoidTag);
    {
        Scene::BuildScope build(scene());
        BoxCollider& cabin = scene().createObject("Cabin", &other.root->transform()).addComponent<BoxCollider>();
        cabin.size = {1.6f, 0.6f, 2.0f};
        cabin.center = {0.0f, 1.0f, 0.0f};
    }
    race->clockRunning = false;
    // The other car is built half a metre up and needs time to drop onto its wheels before the
    // flags are read.
    seconds(0.5f);
    EXPECT_TRUE(helper->forwardHit);
    EXPECT_FALSE(helper->forwardOtherHit);
}

struct StuckCase {
    const char* name;
    std::vector<Box> boxes;
    // Positive turns right and negative left, as in AvoidCase; zero means the car stays put
    // because neither side is preferable.
    float turnFactor;  // of rotationSpeed
};

class AIHelperStuckTest : public AIHelperTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(AIHelperStuckTest, AStandingCarPressedAgainstAWallWrigglesTowardsTheFreeSide) {
    for (const Box& box : GetParam().boxes) place(box);
    const float before = yaw();
    steps(1);
    // A factor of 10 gives 10 * 30 * kStep degrees in the single step, or 6 degrees if a step is
    // 0.02 s.
    EXPECT_NEAR(math::deltaAngle(before, yaw()), GetParam().turnFactor * helper->rotationSpeed * kStep, 0.1f);
    // Time counts as stuck even in the cases where the car does not turn, so a car blocked on both
    // sides still gets its put-back.
    EXPECT_NEAR(helper->stuckTimer, kStep, 1e-6f);
}

// Ten times rotationSpeed, towards the free side.
INSTANTIATE_TEST_SUITE_P(Sides, AIHelperStuckTest,
                         ::testing::Values(StuckCase{"LeftOccupied", {{Spot::AtTheNose}, {Spot::Left}}, 10.0f},
                                           StuckCase{"RightOccupied", {{Spot::AtTheNose}, {Spot::Right, true}}, -10.0f},
                                           StuckCase{"BothFree", {{Spot::AtTheNose}}, 0.0f},
                                           StuckCase{
                                               "BothOccupied", {{Spot::AtTheNose}, {Spot::Left}, {Spot::Right}}, 0.0f}),
                         [](const ::testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

// The order matters: the timer has to be seen running between the two checks for zero, otherwise
// the second would prove nothing. Speed clears it first, then the lack of a passed waypoint.
TEST_F(AIHelperTest, AMovingCarOrOneBeforeTheRaceIsOnIsNotStuck) {
    place({Spot::AtTheNose});
    ai.car.body->setVelocity({0.0f, 0.0f, -1.0f});  // 2.2 mph, backing away
    steps(1);
    EXPECT_EQ(helper->stuckTimer, 0.0f);
    ai.car.body->setVelocity(Vec3(0.0f));
    steps(1);
    EXPECT_GT(helper->stuckTimer, 0.0f);
    race->waypointsPassed = 0;
    steps(1);
    EXPECT_EQ(helper->stuckTimer, 0.0f);
}

TEST_F(AIHelperTest, AfterStuckResetSecondsStuckTheCarIsPutDownAtRestOnItsTarget) {
    helper->respawnYOffset = 0.3f;
    place({Spot::AtTheNose});
    const Transform& target = ai.target->transform();
    std::optional<float> jumpedAt;
    for (int i = 0; i < 200 && !jumpedAt; ++i) {
        const Vec3 before = ai.car.position();
        steps(1);
        // Step i has already run when the jump is seen, so the elapsed time is i + 1 steps.
        if (glm::distance(before, ai.car.position()) > kJump) jumpedAt = static_cast<float>(i + 1) * kStep;
    }
    ASSERT_TRUE(jumpedAt);
    EXPECT_NEAR(*jumpedAt, helper->stuckReset + kStep, 1.5f * kStep);
    // Put there this frame, before the physics moved it.
    EXPECT_THAT(ai.car.position(), IsNear(target.position() + Vec3(0.0f, 0.3f, 0.0f), 1e-4f));
    EXPECT_LT(math::angle(ai.car.root->transform().rotation(), target.rotation()), 0.01f);
    EXPECT_EQ(ai.car.body->velocity(), Vec3(0.0f));
    // Both timers restart with the put-back; a leftover value would count towards the next one
    // straight away.
    EXPECT_EQ(helper->stuckTimer, 0.0f);
    EXPECT_EQ(helper->timer, 0.0f);
}

// An empty passWaypointAt means no waypoint is passed, and an empty putBackAt means the car must
// not be put back within the whole run.
struct LostCase {
    const char* name;
    float resetAfter;
    bool clockRunning;
    std::optional<float> passWaypointAt;
    std::optional<float> putBackAt;
};

class AIHelperLostTest : public AIHelperTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(AIHelperLostTest, ACarThatPassesNoWaypointForResetAfterSecondsIsPutBack) {
    const LostCase& c = GetParam();
    helper->resetAfter = c.resetAfter;
    race->clockRunning = c.clockRunning;
    // The car drives on an open road with no box near it, so a put-back here comes from the
    // waypoint timer and not from being stuck.
    ai.driver->m_Driving = true;
    std::optional<float> jumpedAt;
    for (int i = 0; i < 250 && !jumpedAt; ++i) {
        const float now = static_cast<float>(i) * kStep;
        // Comparing within half a step picks the one frame nearest the wanted time, where an exact
        // float comparison could miss it. Passing at 1.5 s with resetAfter at 2 s moves the
        // put-back to 3.5 s.
        if (c.passWaypointAt && std::abs(now - *c.passWaypointAt) < kStep * 0.5f) helper->ResetTimer();
        const Vec3 before = ai.car.position();
        steps(1);
        if (glm::distance(before, ai.car.position()) > kJump) jumpedAt = now + kStep;
    }
    if (!c.putBackAt) {
        EXPECT_FALSE(jumpedAt);
        return;
    }
    ASSERT_TRUE(jumpedAt);
    EXPECT_NEAR(*jumpedAt, *c.putBackAt, 1.5f * kStep);
}

INSTANTIATE_TEST_SUITE_P(Timers, AIHelperLostTest,
                         ::testing::Values(LostCase{"NoWaypointInTime", 2.0f, true, {}, 2.0f},
                                           LostCase{"AWaypointRestartsTheCount", 2.0f, true, 1.5f, 3.5f},
                                           LostCase{"NotWhileTheCarsAreHeldOnTheGrid", 2.0f, false, {}, {}}),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

// The race's count of one car through real waypoint triggers, as the race manager keeps it: a
// waypoint counts when the car drives into it and it is the one expected next.
class CountingGate : public Behaviour<CountingGate> {
public:
    FakeRaceStatus* race = nullptr;
    RG_AIHelper* helper = nullptr;
    int index = 0;  // of the route's waypoint it stands at

protected:
    void onTriggerEnter(Component& other) override {
        const auto* collider = dynamic_cast<const Collider*>(&other);
        if (!collider || !collider->attachedRigidbody() ||
            &collider->attachedRigidbody()->gameObject() != &helper->gameObject())
            return;
        int& passed = race->passedByRacer[helper->opponentNumber];
        if (passed != index) return;
        passed = index + 1;
        helper->ResetTimer();
    }
};

struct JumpCase {
    const char* name;
    float along;     // metres along the route from the expected waypoint to where the car is lost
    float sideways;  // metres to the right of the line
};

// On the oval with a trigger at each waypoint, an opponent that has not been counted through the
// next waypoint is put back where it will drive through it, not past it.
class AIHelperPutBackTest : public AIDriverFixture, public ::testing::WithParamInterface<JumpCase> {
protected:
    static constexpr int kExpected = 3;  // the waypoint the race waits for

    void SetUp() override {
        flatGround();
        buildRoute(oval);
        ai = aiCarOnOval(oval, waypointAt(kExpected) + GetParam().along, GetParam().sideways);
        ai.helper->resetAfter = 1.0f;
        race->passedByRacer[ai.helper->opponentNumber] = kExpected;
        for (int k = 0; k < oval.waypointCount; ++k) {
            Vec3 heading;
            const Vec3 at = oval.centreLine(waypointAt(k), &heading);
            GameObject& gate =
                wall(at, heading, {2.0f * oval.halfWidth, 4.0f, 2.0f}, std::string(RG_AIHelper::kWaypointTag), true);
            Scene::BuildScope build(scene());
            CountingGate& counter = gate.addComponent<CountingGate>();
            counter.race = race;
            counter.helper = ai.helper;
            counter.index = k;
        }
    }

    float waypointAt(int k) const { return oval.waypointSpacing() * static_cast<float>(k); }
    int passed() { return race->passedByRacer[ai.helper->opponentNumber]; }

    OvalTrack oval;
    AICar ai;
};

TEST_P(AIHelperPutBackTest, ACarPutBackIsSetDownBeforeTheWaypointTheRaceExpectsAndIsCountedThroughIt) {
    ai.driver->m_Driving = false;  // lost: held where it is until the put-back
    bool putBack = false;
    for (int i = 0; i < 100 && !putBack; ++i) {
        const Vec3 before = ai.car.position();
        steps(1);
        putBack = glm::distance(before, ai.car.position()) > kJump;
    }
    ASSERT_TRUE(putBack);
    const float waypointZ = oval.centreLine(waypointAt(kExpected)).z;  // on the first straight, heading +z
    // The trigger is 2 m deep, so its near face is 1 m before the waypoint, and the car's nose
    // reaches a little over 2 m ahead of its centre. Together that stays within 3.5 m.
    EXPECT_LT(ai.car.position().z, waypointZ - 3.5f) << "clear of the trigger, nose included";
    EXPECT_GT(ai.car.position().z, waypointZ - 15.0f);
    EXPECT_LT(oval.offRoute(ai.car.position()), 0.5f);
    // Being set down must not count as passing; only driving through the gate may.
    EXPECT_EQ(passed(), kExpected);

    ai.driver->m_Driving = true;
    seconds(3.0f);
    EXPECT_GT(passed(), kExpected) << "driven through the waypoint it waited for, and on";
}

// Lost beside the road a little short of the waypoint, out of its trigger's reach, the car's
// target lies past it; past it on the road, the car went round its trigger.
INSTANTIATE_TEST_SUITE_P(Where, AIHelperPutBackTest,
                         ::testing::Values(JumpCase{"BesideTheRoadShortOfIt", -3.0f, 9.0f},
                                           JumpCase{"PastItOutsideItsTrigger", 25.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

// Settings that would put the car back every frame, and a scene without the race manager.
class AIHelperMisconfiguredTest : public AIDriverFixture {};

TEST_F(AIHelperMisconfiguredTest, ZeroTimesAreRefusedWithAWarning) {
    flatGround();
    buildRoute({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}});
    AICar ai = aiCar({0, 0, 0}, 0.0f);
    ai.helper->resetAfter = 0.0f;
    ai.helper->stuckReset = -1.0f;
    seconds(2.0f);
    EXPECT_GT(ai.helper->timer, 1.0f);
    EXPECT_LT(glm::distance(ai.car.position(), Vec3(0, 0, 0)), 10.0f);
    EXPECT_THAT(warnings, ::testing::ElementsAre(
                              ::testing::HasSubstr("resetAfter is 0 but must be above 0; that put-back is off"),
                              ::testing::HasSubstr("stuckReset is -1 but must be above 0; that put-back is off")));
}

TEST_F(AIHelperMisconfiguredTest, WithoutTheRaceManagerTheHelperSaysSoAndStaysOut) {
    flatGround();
    {
        Scene::BuildScope build(scene());
        GameObject& manager = scene().createObject("Race Scene Manager");
        WaypointCircuit& route = manager.addComponent<WaypointCircuit>();
        for (const Vec3& at : {Vec3(0, 0, 0), Vec3(0, 0, 100), Vec3(100, 0, 100)}) {
            scene().createObject("Waypoint", &manager.transform()).transform().setPosition(at);
        }
        route.AssignWaypoints();
    }
    AICar ai = aiCar({0, 0, 0}, 0.0f);
    ai.driver->m_CautiousSpeedFactor = 0.2f;
    seconds(1.0f);
    EXPECT_EQ(ai.driver->m_CautiousSpeedFactor, 0.2f);
    EXPECT_EQ(ai.helper->timer, 0.0f);
    EXPECT_THAT(warnings, ::testing::ElementsAre(::testing::HasSubstr(
                              "RG_AIHelper on 'Car': no active \"Race Scene Manager\" with the race manager")));
}

}  // namespace
}  // namespace ss::testing
