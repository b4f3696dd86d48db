#include "ai/WaypointProgressTracker.h"

#include "RouteFixture.h"
#include "platform/physics/Rigidbody.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Style = WaypointProgressTracker::ProgressStyle;

constexpr float kFrame = 1.0f / 60.0f;

// A square of side 100 away from the world origin, so a speed measured from the origin would show.
const Vec3 kCorner{200, 0, 200};
const std::vector<Vec3> kSquare{kCorner, kCorner + Vec3(100, 0, 0), kCorner + Vec3(100, 0, 100),
                                kCorner + Vec3(0, 0, 100)};

// Moves its car along the route in the physics steps only, as a body carries a car.
class StepMover : public Behaviour<StepMover> {
public:
    Ref<WaypointCircuit> route;
    float speed = 0.0f;
    float distance = 0.0f;

protected:
    void fixedUpdate() override {
        distance += speed * engine().time().fixedDeltaTime();
        transform().setPosition(route->GetRoutePosition(distance));
    }
};

class WaypointProgressTrackerTest : public RouteFixture {
protected:
    // The build scope lets the style be set before the tracker wakes. Start-up itself waits for
    // the first frame, so a test may still set the circuit or target on the returned tracker
    // before running one.
    WaypointProgressTracker& makeCar(const Vec3& position, Style style = Style::SmoothAlongRoute) {
        Scene::BuildScope build(scene());
        GameObject& car = scene().createObject("Opponent 1");
        car.transform().setPosition(position);
        WaypointProgressTracker& tracker = car.addComponent<WaypointProgressTracker>();
        tracker.progressStyle = style;
        return tracker;
    }

    // Moves the car along the route at `speed` for `count` frames, placing it by hand before each.
    void drive(WaypointProgressTracker& tracker, const WaypointCircuit& route, float speed, int count) {
        // carDistance carries over between calls, so a second drive goes on from where the first
        // ended, and a negative speed backs the car up. It is not wrapped here; GetRoutePosition
        // does that.
        for (int i = 0; i < count; ++i) {
            carDistance += speed * kFrame;
            tracker.transform().setPosition(route.GetRoutePosition(carDistance));
            frames(1, kFrame);
        }
    }

    // Dereferences the target, so at least one frame must have run and the target must not have
    // been destroyed.
    static const Transform& targetOf(const WaypointProgressTracker& tracker) { return tracker.target->transform(); }

    float carDistance = 0.0f;
};

TEST_F(WaypointProgressTrackerTest, StartUpTakesTheRaceManagersCircuitAndMakesItsOwnTarget) {
    const WaypointCircuit& circuit = makeCircuit(kSquare, false);
    WaypointCircuit& stray = makeCircuit(kSquare, false, "Some Other Route");
    WaypointProgressTracker& tracker = makeCar(kCorner);
    tracker.circuit = &stray;
    frames(1);
    EXPECT_EQ(tracker.circuit.get(), &circuit);
    ASSERT_TRUE(tracker.target);
    EXPECT_EQ(tracker.target->name(), "Opponent 1 Waypoint Target");
    EXPECT_EQ(scene().find("Opponent 1 Waypoint Target"), tracker.target.get());
    EXPECT_TRUE(warnings.empty());
}

// The target is assigned after makeCar returns and is still respected, because start-up creates
// one only when the reference is empty. The lookup by name shows that no second target was made.
TEST_F(WaypointProgressTrackerTest, StartUpKeepsATargetTheTemplateGave) {
    makeCircuit(kSquare, false);
    GameObject& given = scene().createObject("Given Target");
    WaypointProgressTracker& tracker = makeCar(kCorner);
    tracker.target = &given;
    frames(1);
    EXPECT_EQ(tracker.target.get(), &given);
    EXPECT_EQ(scene().find("Opponent 1 Waypoint Target"), nullptr);
}

TEST_F(WaypointProgressTrackerTest, WithoutARaceManagerTheTrackerSaysSoAndStaysPut) {
    makeCircuit(kSquare, false, "Not The Manager");
    WaypointProgressTracker& tracker = makeCar(kCorner);
    drive(tracker, *scene().find("Not The Manager")->getComponent<WaypointCircuit>(), 20.0f, 30);
    EXPECT_FALSE(tracker.circuit);
    EXPECT_EQ(tracker.progressDistance(), 0.0f);
    EXPECT_EQ(targetOf(tracker).position(), Vec3(0.0f));
    EXPECT_THAT(warnings,
                ElementsAre(HasSubstr("'Opponent 1': no active \"Race Scene Manager\" with a WaypointCircuit")));
}

// At speed 0 the speed-dependent part of the look-ahead vanishes, leaving 5 units. Speed is
// exactly 0 from the first frame, so the starting position is not itself taken for movement.
TEST_F(WaypointProgressTrackerTest, StandingCarKeepsItsTargetTheFixedLookAheadUpTheRoute) {
    makeCircuit(kSquare, false);
    WaypointProgressTracker& tracker = makeCar(kCorner);
    for (int i = 0; i < 5; ++i) {
        frames(1, kFrame);
        EXPECT_EQ(tracker.speed(), 0.0f) << "frame " << i;
        EXPECT_EQ(tracker.progressDistance(), 0.0f) << "frame " << i;
        EXPECT_THAT(targetOf(tracker).position(), IsNear(kCorner + Vec3(5, 0, 0), 1e-4f)) << "frame " << i;
        EXPECT_THAT(targetOf(tracker).forward(), IsNear(Vec3(1, 0, 0), 1e-4f));
    }
    EXPECT_THAT(tracker.progressPoint().position, IsNear(kCorner, 1e-4f));
    EXPECT_THAT(tracker.progressPoint().direction, IsNear(Vec3(1, 0, 0), 1e-4f));
}

// 240 frames at 20 units per second cover 80 units, so the car stays on the first side. The speed
// is smoothed: a raw reading would drop to 0 on the first standing frame and fail the strict
// comparison on the second.
TEST_F(WaypointProgressTrackerTest, MeasuredSpeedFollowsTheCarAndDecaysOnceItStops) {
    const WaypointCircuit& circuit = makeCircuit(kSquare, false);
    WaypointProgressTracker& tracker = makeCar(kCorner);
    drive(tracker, circuit, 20.0f, 240);
    EXPECT_NEAR(tracker.speed(), 20.0f, 0.5f);

    float previous = tracker.speed();
    for (int i = 0; i < 600; ++i) {
        frames(1, kFrame);
        ASSERT_LT(tracker.speed(), previous) << "frame " << i;
        previous = tracker.speed();
    }
    EXPECT_LT(tracker.speed(), 0.01f);
}

// Frames at 60 a second, physics at 50: a car a body carries moves in five frames of six. Its
// speed is measured over the steps, so it holds steady, and so does its look-ahead; over the
// frames it read a dip in each frame without a step.
TEST_F(WaypointProgressTrackerTest, ACarMovedInThePhysicsStepsReadsASteadySpeedInFramesWithoutAStep) {
    WaypointCircuit& circuit = makeCircuit(kSquare, false);
    WaypointProgressTracker& tracker = makeCar(kCorner);
    {
        Scene::BuildScope build(scene());
        tracker.gameObject().addComponent<Rigidbody>();
        StepMover& mover = tracker.gameObject().addComponent<StepMover>();
        mover.route = &circuit;
        mover.speed = 10.0f;
    }
    frames(480, kFrame);  // 80 units up the first side; the smoothed speed has settled
    int framesWithoutAStep = 0;
    for (int i = 0; i < 60; ++i) {
        const std::int64_t steps = engine.time().fixedStepCount();
        frames(1, kFrame);
        framesWithoutAStep += engine.time().fixedStepCount() == steps ? 1 : 0;
        ASSERT_NEAR(tracker.speed(), 10.0f, 0.01f) << "frame " << i;
        const Vec3 lead = targetOf(tracker).position() - tracker.progressPoint().position;
        ASSERT_NEAR(lead.x, 5.0f + 0.1f * 10.0f, 0.01f) << "frame " << i;
    }
    EXPECT_EQ(framesWithoutAStep, 10);
}

TEST_F(WaypointProgressTrackerTest, ProgressFollowsTheCarAndTheTargetLeadsBySpeedDependentLookAhead) {
    const WaypointCircuit& circuit = makeCircuit(kSquare, false);
    WaypointProgressTracker& tracker = makeCar(kCorner);
    // Closing half the gap per frame leaves progress trailing by about one frame's travel, 20 / 60
    // = 0.33 units. So progress is near 89.67, the target at + 7 is near 96.67, still short of the
    // corner at 100, and the facing point at + 14 is near 103.67, beyond it.
    drive(tracker, circuit, 20.0f, 270);  // 90 units along the first side
    EXPECT_NEAR(tracker.progressDistance(), carDistance, 1.0f);
    EXPECT_LE(tracker.progressDistance(), carDistance);
    // On the straight the target sits the fixed look-ahead plus 0.1 per unit of speed beyond progress.
    const Vec3 lead = targetOf(tracker).position() - tracker.progressPoint().position;
    EXPECT_NEAR(lead.x, 5.0f + 0.1f * tracker.speed(), 1e-3f);
    EXPECT_NEAR(lead.z, 0.0f, 1e-4f);
    // The point 10 + 0.2 * speed ahead is round the corner, so the target already faces up the next side.
    EXPECT_THAT(targetOf(tracker).forward(), IsNear(Vec3(0, 0, 1), 1e-4f));
}

TEST_F(WaypointProgressTrackerTest, ProgressNeverMovesBackwards) {
    const WaypointCircuit& circuit = makeCircuit(kSquare, false);
    WaypointProgressTracker& tracker = makeCar(kCorner);
    drive(tracker, circuit, 20.0f, 120);
    const float reached = tracker.progressDistance();
    drive(tracker, circuit, -20.0f, 60);  // reversing down the route
    EXPECT_EQ(tracker.progressDistance(), reached);
}

// A car standing 10 units up the route from where its progress is: smooth progress closes
// half the gap in a frame, point-to-point progress all of it.
struct CatchUpCase {
    Style style;
    float afterOneFrame;
};

class CatchUpTest : public WaypointProgressTrackerTest, public ::testing::WithParamInterface<CatchUpCase> {};

// The smooth style goes 0, 5, 7.5, 8.75 and so on, so after 30 more frames the remaining gap is
// far below the tolerance. Neither style overshoots the standing car.
TEST_P(CatchUpTest, ProgressCatchesUpWithACarAhead) {
    makeCircuit(kSquare, false);
    WaypointProgressTracker& tracker = makeCar(kCorner + Vec3(10, 0, 0), GetParam().style);
    frames(1, kFrame);
    EXPECT_NEAR(tracker.progressDistance(), GetParam().afterOneFrame, 1e-4f);
    frames(30, kFrame);
    EXPECT_NEAR(tracker.progressDistance(), 10.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Styles, CatchUpTest,
                         ::testing::Values(CatchUpCase{Style::SmoothAlongRoute, 5.0f},
                                           CatchUpCase{Style::PointToPoint, 10.0f}));

TEST_F(WaypointProgressTrackerTest, ProgressRunsPastOneLapOnASmoothCircleAndTheTargetWraps) {
    const float radius = 50.0f;
    const WaypointCircuit& circuit = makeCircuit(circle(16, radius), true);
    WaypointProgressTracker& tracker = makeCar({0, 0, radius});
    const float speed = 15.0f;
    float angle = 0.0f;  // the car drives the true circle, not the route
    for (int i = 0; i < 25 * 60; ++i) {
        angle += speed * kFrame / radius;
        tracker.transform().setPosition({radius * std::sin(angle), 0, radius * std::cos(angle)});
        frames(1, kFrame);
        ASSERT_NEAR(glm::length(targetOf(tracker).position()), radius, 1.0f) << "frame " << i;
    }
    EXPECT_GT(tracker.progressDistance(), circuit.Length());
    // The car covers 15 * 25 = 375 units on the true circle, but route distance is summed over the
    // straight gaps between the 16 waypoints, about 312.1 a lap against 314.2. Scaling by that
    // ratio puts the car near 372.6 in route units, past one lap.
    const float carAlongRoute = angle * radius * (circuit.Length() / (2.0f * math::kPi * radius));
    EXPECT_NEAR(tracker.progressDistance(), carAlongRoute, 2.0f);
    // Into the second lap the target still leads the car by the look-ahead, not stuck at the lap line.
    const float lead = glm::distance(targetOf(tracker).position(), tracker.transform().position());
    EXPECT_NEAR(lead, 5.0f + 0.1f * speed, 1.0f);
}

// In the smooth style Reset clears the progress but leaves the target where it was until the next
// frame, unlike point-to-point, where the target moves within the call.
TEST_F(WaypointProgressTrackerTest, ResetTakesProgressBackToTheStart) {
    const WaypointCircuit& circuit = makeCircuit(kSquare, false);
    WaypointProgressTracker& tracker = makeCar(kCorner);
    drive(tracker, circuit, 20.0f, 120);
    ASSERT_GT(tracker.progressDistance(), 30.0f);
    const Vec3 targetBefore = targetOf(tracker).position();
    tracker.Reset();
    EXPECT_EQ(tracker.progressDistance(), 0.0f);
    EXPECT_EQ(tracker.progressNum(), 0);
    EXPECT_EQ(targetOf(tracker).position(), targetBefore);  // moved again by the next update only
}

// A car put back behind its progress, at rest: progress goes back with it, the target waits at
// the fixed look-ahead from there at once, and the jump is not taken for speed.
TEST_F(WaypointProgressTrackerTest, ResumingPutsProgressWhereTheCarWasSetDownAndTheTargetAheadOfItAtOnce) {
    const WaypointCircuit& circuit = makeCircuit(kSquare, false);
    WaypointProgressTracker& tracker = makeCar(kCorner);
    drive(tracker, circuit, 20.0f, 210);  // 70 units along the first side
    ASSERT_GT(tracker.speed(), 10.0f);
    tracker.transform().setPosition(circuit.GetRoutePosition(30.0f));
    // The car is already at its new place when this is called. Its jump from 70 back to 30 within
    // one frame would otherwise read as 40 * 60 = 2400 units per second.
    tracker.resumeAt(30.0f);
    EXPECT_EQ(tracker.progressDistance(), 30.0f);
    EXPECT_EQ(tracker.speed(), 0.0f);
    EXPECT_THAT(targetOf(tracker).position(), IsNear(kCorner + Vec3(35, 0, 0), 1e-3f));
    frames(1, kFrame);
    EXPECT_EQ(tracker.progressDistance(), 30.0f);
    EXPECT_EQ(tracker.speed(), 0.0f);
}

TEST_F(WaypointProgressTrackerTest, PointToPointTargetHopsRoundTheWaypointsAsTheCarReachesEach) {
    WaypointCircuit& circuit = makeCircuit({{0, 0, 0}, {30, 0, 0}, {30, 0, 30}}, false);
    circuit.Waypoints()[0]->transform().setEulerAngles({0, 90, 0});
    WaypointProgressTracker& tracker = makeCar({0, 0, -20}, Style::PointToPoint);
    frames(1, kFrame);
    EXPECT_EQ(tracker.progressNum(), 0);
    EXPECT_EQ(targetOf(tracker).position(), Vec3(0, 0, 0));
    EXPECT_THAT(targetOf(tracker).forward(), IsNear(Vec3(1, 0, 0), 1e-5f));

    tracker.transform().setPosition({0, 0, -4.5f});  // just beyond the threshold
    frames(1, kFrame);
    EXPECT_EQ(tracker.progressNum(), 0);

    std::vector<int> reached;
    for (int pass = 0; pass < 3; ++pass) {
        // A car 3.5 units from the target counts as having reached it, while 4.5 above did not.
        // The same frame raises the index and moves the target to the next waypoint, so each pass
        // works from the new target; after index 2 it wraps to 0.
        tracker.transform().setPosition(targetOf(tracker).position() + Vec3(0, 0, 3.5f));
        frames(1, kFrame);
        reached.push_back(tracker.progressNum());
        EXPECT_EQ(targetOf(tracker).position(), circuit.Waypoints()[tracker.progressNum()]->transform().position());
    }
    EXPECT_THAT(reached, ElementsAre(1, 2, 0));
    EXPECT_EQ(tracker.speed(), 0.0f);  // not measured in this style
}

TEST_F(WaypointProgressTrackerTest, PointToPointResetPutsTheTargetOnTheFirstWaypoint) {
    WaypointCircuit& circuit = makeCircuit({{0, 0, 0}, {30, 0, 0}, {30, 0, 30}}, false);
    circuit.Waypoints()[0]->transform().setEulerAngles({0, -90, 0});
    WaypointProgressTracker& tracker = makeCar({0, 0, 2}, Style::PointToPoint);
    frames(3, kFrame);
    ASSERT_EQ(tracker.progressNum(), 1);
    // The car still stands 2 units from the first waypoint, so another frame would hop the target
    // on again. The checks therefore follow the call directly, with no frame between.
    tracker.Reset();
    EXPECT_EQ(tracker.progressNum(), 0);
    EXPECT_EQ(targetOf(tracker).position(), Vec3(0, 0, 0));
    EXPECT_THAT(targetOf(tracker).forward(), IsNear(Vec3(-1, 0, 0), 1e-5f));
}

// With an empty list there is no waypoint to index and no count to wrap by, so the update has to
// leave progress untouched.
TEST_F(WaypointProgressTrackerTest, PointToPointOnACircuitWithoutWaypointsDoesNothing) {
    makeCircuit({}, false);
    WaypointProgressTracker& tracker = makeCar({0, 0, 0}, Style::PointToPoint);
    frames(5, kFrame);
    EXPECT_EQ(tracker.progressNum(), 0);
    EXPECT_EQ(tracker.progressDistance(), 0.0f);
}

TEST_F(WaypointProgressTrackerTest, ProgressCarriesOnWhenTheTargetIsDestroyed) {
    const WaypointCircuit& circuit = makeCircuit(kSquare, false);
    WaypointProgressTracker& tracker = makeCar(kCorner);
    drive(tracker, circuit, 20.0f, 10);
    // The reference turns empty once the object is gone, and the tracker does not create a
    // replacement; progress depends on the car and the circuit alone.
    engine.destroy(*tracker.target);
    drive(tracker, circuit, 20.0f, 60);
    EXPECT_FALSE(tracker.target);
    EXPECT_NEAR(tracker.progressDistance(), carDistance, 1.0f);
}

}  // namespace
}  // namespace ss::testing
