#include "AIDriverFixture.h"

namespace ss::testing {
namespace {

// Opponents lapping the walled oval on their own: the driver at the tracker's target, the
// helper watching, a stand-in for the race manager counting waypoints.
class CarAIControlLapTest : public AIDriverFixture {
protected:
    void buildOval(const OvalTrack& oval) {
        track = oval;
        flatGround();
        buildRoute(track);
        buildBarriers(track);
        cars.reserve(4);  // AICar references stay valid
    }
    AICar& startOn(const OvalTrack& oval) {
        buildOval(oval);
        return addCarOnTheLine(0.0f);
    }
    AICar& addCar(const Vec3& position, float yawDegrees) {
        cars.push_back(aiCar(position, yawDegrees));
        return cars.back();
    }
    AICar& addCarOnTheLine(float distance) {
        cars.push_back(aiCarOnOval(track, distance));
        return cars.back();
    }
    // Rays 1 m above a car's origin pass over the low test body: a cabin makes it seen.
    void makeVisibleObstacle(AICar& ai) {
        ai.car.root->setTag(kAvoidTag);
        Scene::BuildScope build(scene());
        BoxCollider& cabin = scene().createObject("Cabin", &ai.car.root->transform()).addComponent<BoxCollider>();
        cabin.size = {1.6f, 0.7f, 2.0f};
        cabin.center = {0.0f, 1.0f, -0.3f};
    }

    float lapsDone(const AICar& ai) const { return ai.tracker->progressDistance() / track.length(); }
    bool onTheRoad(const AICar& ai) const { return track.offRoute(ai.car.position()) < 2.0f; }

    OvalTrack track;
    std::vector<AICar> cars;
};

struct OvalCase {
    const char* name;
    float radius;
    float straight;
    int waypoints;
};

class CarAIControlOvalTest : public CarAIControlLapTest, public ::testing::WithParamInterface<OvalCase> {};

TEST_P(CarAIControlOvalTest, LapsTheOvalSlowingForTheBendsAndNeverLeavingTheRoad) {
    const OvalCase& c = GetParam();
    AICar& ai = startOn({c.radius, c.straight, 7.0f, c.waypoints});
    float widest = 0.0f, fastestOnStraight = 0.0f, fastestInBend = 0.0f;
    drive(cars, track, 75.0f, [&] {
        const Vec3 at = ai.car.position();
        const float mph = ai.controller->CurrentSpeed();
        widest = std::max(widest, track.offRoute(at));
        // From the second straight on, when the car has come up to speed once.
        if (lapsDone(ai) > 0.5f) {
            float& fastest = track.onAStraight(at) ? fastestOnStraight : fastestInBend;
            fastest = std::max(fastest, mph);
        }
        return lapsDone(ai) < 2.0f;
    });
    EXPECT_GE(lapsDone(ai), 2.0f);
    // The barriers stand 7 m out; the car is 0.9 m wide each side of its centre.
    EXPECT_LT(widest, 2.0f);
    EXPECT_EQ(ai.putBacks, 0);
    EXPECT_LT(fastestInBend, 0.8f * fastestOnStraight);
}

INSTANTIATE_TEST_SUITE_P(Bends, CarAIControlOvalTest,
                         ::testing::Values(OvalCase{"Radius20", 20.0f, 120.0f, 20},
                                           OvalCase{"Radius60", 60.0f, 200.0f, 36}),
                         [](const ::testing::TestParamInfo<OvalCase>& info) { return std::string(info.param.name); });

class CarAIControlObstacleTest : public CarAIControlLapTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CarAIControlObstacleTest, SteersRoundAnObstacleCarryingTheAvoidTagAndStopsDeadAtAPlainOne) {
    const bool tagged = GetParam();
    AICar& ai = startOn({});
    const Vec3 block = track.centreLine(70.0f);  // on the line, 70 m down the first straight
    wall(block, {0, 0, 1}, {2, 2, 2}, tagged ? kAvoidTag : "");
    float widestAtTheBlock = 0.0f;
    bool sawIt = false;
    drive(cars, track, 45.0f, [&] {
        const Vec3 at = ai.car.position();
        sawIt = sawIt || ai.helper->forwardHit;
        if (std::abs(at.z - block.z) < 1.0f) widestAtTheBlock = std::max(widestAtTheBlock, std::abs(at.x - block.x));
        return lapsDone(ai) < 1.2f;
    });
    if (tagged) {
        EXPECT_TRUE(sawIt);
        // Past the block beside it (half widths 1 m and 0.9 m), on into the next lap, never put back.
        EXPECT_GT(widestAtTheBlock, 1.9f);
        EXPECT_GE(lapsDone(ai), 1.2f);
        EXPECT_EQ(ai.putBacks, 0);
    } else {
        EXPECT_FALSE(sawIt);
        EXPECT_GE(ai.putBacks, 1) << "stuck on the block";
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, CarAIControlObstacleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AvoidTag" : "NoTag");
                         });

TEST_F(CarAIControlLapTest, OvertakesAMuchSlowerCar) {
    startOn({});
    AICar& slow = cars.back();
    slow.car.root->transform().setPosition(track.centreLine(40.0f) + Vec3(0, 0.5f, 0));
    slow.controller->m_Topspeed = 35.0f;
    AICar& fast = addCarOnTheLine(0.0f);
    makeVisibleObstacle(slow);
    makeVisibleObstacle(fast);
    bool passed = false;
    drive(cars, track, 60.0f, [&] {
        passed = fast.tracker->progressDistance() > slow.tracker->progressDistance() + 10.0f;
        return !passed;
    });
    EXPECT_TRUE(passed);
    EXPECT_EQ(fast.putBacks, 0);
}

// On a route that knows the road's width the cars see each other: the faster one closes up,
// pulls out to a side with room and goes by without touching the slower one, and a car behind a
// stopped one waits or goes round it rather than running into it.
TEST_F(CarAIControlLapTest, OnARouteThatKnowsTheRoadsWidthAFasterCarPassesWithoutTouching) {
    buildOval(track);
    circuit->roadHalfWidths.assign(static_cast<std::size_t>(track.waypointCount), track.halfWidth - 2.0f);
    circuit->AssignWaypoints();  // the racing line is built with the cache
    ASSERT_FALSE(circuit->racingLine().empty());
    AICar& slow = addCarOnTheLine(40.0f);
    slow.controller->m_Topspeed = 35.0f;
    AICar& fast = addCarOnTheLine(0.0f);
    bool passed = false;
    drive(cars, track, 60.0f, [&] {
        passed = fast.tracker->progressDistance() > slow.tracker->progressDistance() + 10.0f;
        return !passed;
    });
    EXPECT_TRUE(passed);
    EXPECT_GT(engine.time().fixedTime(), 3.0) << "it takes a while to catch up";
    EXPECT_EQ(fast.driver->carContacts(), 0);
    EXPECT_EQ(fast.putBacks, 0);
}

TEST_F(CarAIControlLapTest, ACarBehindAStoppedOneNeverRunsIntoIt) {
    buildOval(track);
    circuit->roadHalfWidths.assign(static_cast<std::size_t>(track.waypointCount), track.halfWidth - 2.0f);
    circuit->AssignWaypoints();
    AICar& stopped = addCarOnTheLine(60.0f);
    stopped.driver->setEnabled(false);
    stopped.helper->setEnabled(false);
    AICar& coming = addCarOnTheLine(0.0f);
    const Vec3 standing = stopped.car.position();
    drive(cars, track, 40.0f);
    EXPECT_EQ(coming.driver->carContacts(), 0);
    EXPECT_LT(glm::distance(stopped.car.position(), standing), 0.5f);
    EXPECT_GT(coming.tracker->progressDistance(), 60.0f) << "it went round";
}

class CarAIControlStoppedInABendTest : public CarAIControlLapTest, public ::testing::WithParamInterface<float> {};

// In a long fast bend the lane straight ahead of the coming car's nose passes beside a stopped
// car until it is too close to stop behind it (it was shoved 12 to 16 m along): the car is seen
// along the road instead. The coming car stops behind it or goes round it; it may touch it at a
// crawl, never shove it along.
TEST_P(CarAIControlStoppedInABendTest, ACarBehindAStoppedOneDoesNotShoveItAlong) {
    const OvalTrack wide{120.0f, 60.0f, 7.0f, 40};  // the first bend runs from 60 m along the lap for 377 m
    buildOval(wide);
    circuit->roadHalfWidths.assign(static_cast<std::size_t>(track.waypointCount), track.halfWidth - 2.0f);
    circuit->AssignWaypoints();
    constexpr float kStoppedAt = 300.0f;
    AICar& stopped = cars.emplace_back(aiCarOnOval(track, kStoppedAt, GetParam()));
    stopped.driver->setEnabled(false);
    stopped.helper->setEnabled(false);
    AICar& coming = addCarOnTheLine(0.0f);
    const Vec3 standing = stopped.car.position();
    drive(cars, track, 30.0f, [&] { return coming.tracker->progressDistance() < kStoppedAt + 20.0f; });
    EXPECT_GT(coming.tracker->progressDistance(), kStoppedAt - 30.0f) << "it came up to the stopped car";
    EXPECT_LT(glm::distance(stopped.car.position(), standing), 1.0f);
}

// Metres to the right of the line: on it, on the inside of the bend and on the outside.
INSTANTIATE_TEST_SUITE_P(Sideways, CarAIControlStoppedInABendTest, ::testing::Values(0.0f, 2.5f, -2.5f));

struct StrandedCase {
    const char* name;
    Vec3 position;  // off the road, facing a barrier with the route behind it
    float yaw;
};

class CarAIControlStrandedTest : public CarAIControlLapTest, public ::testing::WithParamInterface<StrandedCase> {};

TEST_P(CarAIControlStrandedTest, ACarStuckAgainstABarrierIsPutBackOnTheRouteAndRacesOn) {
    buildOval({});
    AICar& ai = addCar(GetParam().position, GetParam().yaw);
    float backOnTheRoadAt = -1.0f;
    drive(cars, track, 30.0f, [&] {
        if (backOnTheRoadAt < 0.0f && ai.putBacks > 0 && onTheRoad(ai))
            backOnTheRoadAt = static_cast<float>(engine.time().time());
        return backOnTheRoadAt < 0.0f || lapsDone(ai) < 1.0f;
    });
    ASSERT_GT(backOnTheRoadAt, 0.0f);
    EXPECT_LT(backOnTheRoadAt, 1.0f + ai.helper->stuckReset + 3.0f);  // settle, drive into the wall, wait it out
    EXPECT_EQ(ai.putBacks, 1);
    EXPECT_GE(lapsDone(ai), 1.0f);
}

// The first straight runs along x = -25, its barriers at x = -32.25 and -17.75.
INSTANTIATE_TEST_SUITE_P(Places, CarAIControlStrandedTest,
                         ::testing::Values(StrandedCase{"InTheInfield", {-13.0f, 0.0f, -20.0f}, -90.0f},
                                           StrandedCase{"OutsideTheCircuit", {-38.0f, 0.0f, 0.0f}, 90.0f}),
                         [](const ::testing::TestParamInfo<StrandedCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ss::testing
