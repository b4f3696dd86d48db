/*
 * Builds small circuits with waypoints at known places and checks the route that WaypointCircuit
 * makes of them against lengths, positions and directions worked out by hand. The fixture's
 * makeCircuit sets the fields and waypoint list inside a build scope, so the route is ready once
 * it returns; tests that change the children afterwards call AssignWaypoints before they ask
 * again. Queries then go by distance along the loop, in the straight style, the smooth one or
 * both. Warnings raised on the way collect in the fixture, where some tests read them back.
 */
#include "RouteFixture.h"

#include <cmath>

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::Pointwise;

const std::vector<Vec3> kTriangle{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
const std::vector<Vec3> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
const float kTriangleLength = 20.0f + std::sqrt(200.0f);

class WaypointCircuitTest : public RouteFixture {};

TEST_F(WaypointCircuitTest, CachesPositionsAndCumulativeDistancesOfTheClosedLoop) {
    const WaypointCircuit& circuit = makeCircuit(kTriangle, true);
    EXPECT_EQ(circuit.numPoints(), 3);
    // Three waypoints give four entries: the first is repeated at the end, so segment k always
    // lies between entries k and k + 1, the closing one included.
    EXPECT_THAT(circuit.points(), ElementsAre(Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(0, 0, 0)));
    // The circuit is smooth, yet the distances add up the straight sides between waypoints, not
    // the length of the curve.
    EXPECT_THAT(circuit.distances(), Pointwise(FloatNear(1e-4f), std::vector<float>{0, 10, 20, kTriangleLength}));
    EXPECT_NEAR(circuit.Length(), kTriangleLength, 1e-4f);
    EXPECT_EQ(circuit.Waypoints().size(), 3u);
    EXPECT_TRUE(warnings.empty());
}

// Every distance wraps into the loop, whichever way the route is drawn.
class RouteWrapTest : public WaypointCircuitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RouteWrapTest, DistancesOutsideTheFirstLapWrapIntoIt) {
    const WaypointCircuit& circuit = makeCircuit(kTriangle, GetParam());
    const float length = circuit.Length();
    struct WrapCase {
        float dist;
        float sameAs;  // the distance inside the first lap it stands for
    };
    // The cases cover the lap line itself, more than one lap ahead and more than one lap behind:
    // -length - 3 needs two laps added to land on length - 3.
    const std::vector<WrapCase> cases{
        {length, 0.0f},
        {length + 5.0f, 5.0f},
        {-1.0f, length - 1.0f},
        {2.0f * length + 12.0f, 12.0f},
        {-length - 3.0f, length - 3.0f},
    };
    // The cases below compare the circuit only with itself, so this ties distance 0 to a known
    // place.
    EXPECT_THAT(circuit.GetRoutePosition(0.0f), IsNear(kTriangle[0], 1e-5f));
    for (const WrapCase& c : cases) {
        EXPECT_THAT(circuit.GetRoutePosition(c.dist), IsNear(circuit.GetRoutePosition(c.sameAs), 1e-3f))
            << "distance " << c.dist;
    }
}

// Bool() gives false and true, so each TEST_P of this suite runs once straight and once smooth,
// including the one defined after this line.
INSTANTIATE_TEST_SUITE_P(SmoothAndStraight, RouteWrapTest, ::testing::Bool());

// A walk along the route in metre steps, as the AI looks for where a car is across the road:
// over the lap's end, from before the start, through two waypoints at one place and with a step
// back, each position is the one a search alone gives, to the bit.
TEST_P(RouteWrapTest, AWalkAlongTheRouteMeetsWhatEachSearchAloneMeets) {
    // The doubled corner makes a segment of zero length at distance 10, which both ways of looking
    // up a position must pass alike.
    const std::vector<Vec3> withTwinWaypoint{kTriangle[0], kTriangle[1], kTriangle[1], kTriangle[2]};
    const WaypointCircuit& circuit = makeCircuit(withTwinWaypoint, GetParam());
    const float length = circuit.Length();
    for (const float start : {-30.0f, 0.0f, length - 12.0f, circuit.distances()[1] - 3.0f, 2.0f * length - 0.5f}) {
        // Each walk starts afresh with -1, then hands the same variable to every call, the step
        // back included.
        int segment = -1;
        for (float at = start; at <= start + 24.0f; at += 1.0f) {
            ASSERT_EQ(circuit.routePositionOnwards(at, segment), circuit.GetRoutePosition(at)) << "at " << at;
        }
        // The walk ends at start + 24, so this lies 19 behind it. From start 0 that is from 24, on
        // the closing side, back to 5, on the first side.
        const float back = start + 5.0f;
        ASSERT_EQ(circuit.routePositionOnwards(back, segment), circuit.GetRoutePosition(back)) << "back to " << back;
    }
}

TEST_F(WaypointCircuitTest, EveryStyleAndShapePassesThroughItsWaypointsAtTheirDistances) {
    // With two waypoints the loop runs out and back, and the smooth curve has to take its outer
    // neighbours from the same two points.
    const std::vector<std::vector<Vec3>> shapes{{{0, 0, 0}, {0, 0, 30}}, kTriangle, kSquare, circle(8, 20.0f)};
    for (const auto& shape : shapes) {
        for (const bool smooth : {false, true}) {
            const WaypointCircuit& circuit = makeCircuit(shape, smooth);
            for (std::size_t k = 0; k < shape.size(); ++k) {
                EXPECT_THAT(circuit.GetRoutePosition(circuit.distances()[k]), IsNear(shape[k], 1e-3f))
                    << shape.size() << " waypoints, smooth " << smooth << ", waypoint " << k;
            }
        }
    }
}

struct StraightCase {
    float dist;
    Vec3 position;
    Vec3 direction;
};

TEST_F(WaypointCircuitTest, StraightRouteRunsAlongEachSegmentIncludingTheClosingOne) {
    const WaypointCircuit& circuit = makeCircuit(kSquare, false);
    // At 22.5 the car is 2.5 into the third side, hence x = 7.5. At 39.95 the position is still
    // 0.05 short of the corner, while a probe 0.1 ahead lands at (0.05, 0, 0); the difference
    // (0.05, 0, -0.05) gives the diagonal. The distance -5 wraps to 35 and so repeats that case.
    const std::vector<StraightCase> cases{
        {5.0f, {5, 0, 0}, {1, 0, 0}},
        {15.0f, {10, 0, 5}, {0, 0, 1}},
        {22.5f, {7.5f, 0, 10}, {-1, 0, 0}},
        {35.0f, {0, 0, 5}, {0, 0, -1}},                           // back to the first waypoint
        {39.95f, {0, 0, 0.05f}, glm::normalize(Vec3(1, 0, -1))},  // the probe turns the corner
        {-5.0f, {0, 0, 5}, {0, 0, -1}},
    };
    EXPECT_NEAR(circuit.Length(), 40.0f, 1e-5f);
    for (const StraightCase& c : cases) {
        const RoutePoint point = circuit.GetRoutePoint(c.dist);
        EXPECT_THAT(point.position, IsNear(c.position, 1e-4f)) << "distance " << c.dist;
        EXPECT_THAT(point.direction, IsNear(c.direction, 1e-3f)) << "distance " << c.dist;
    }
}

TEST_F(WaypointCircuitTest, SmoothRouteIsTheCatmullRomCurveThroughTheNeighbouringWaypoints) {
    // Between waypoints 0 and 1 the curve is shaped by the last waypoint before and waypoint 2
    // after: halfway, 0.5 * (2 P1 + (P2 - P0) t + (2 P0 - 5 P1 + 4 P2 - P3) t^2 + (3 P1 - P0 - 3 P2 + P3) t^3)
    // with P0 = (10,0,10), P1 = (0,0,0), P2 = (10,0,0), P3 = (10,0,10), t = 0.5.
    const WaypointCircuit& smooth = makeCircuit(kTriangle, true);
    // Distance 5 is half of the first side of 10, so t = 0.5. For x the terms are 0 + 0 + 12.5 -
    // 3.75 = 8.75, halved to 4.375; for z they are -5 + 2.5 + 0 = -2.5, halved to -1.25.
    EXPECT_THAT(smooth.GetRoutePosition(5.0f), IsNear(Vec3(4.375f, 0, -1.25f), 1e-4f));
    const WaypointCircuit& straight = makeCircuit(kTriangle, false, "Straight");
    EXPECT_THAT(straight.GetRoutePosition(5.0f), IsNear(Vec3(5, 0, 0), 1e-5f));
}

TEST_F(WaypointCircuitTest, SmoothRouteBulgesOutwardsWhereStraightSegmentsCutTheCorners) {
    const float radius = 20.0f;
    const WaypointCircuit& smooth = makeCircuit(circle(8, radius), true);
    const WaypointCircuit& straight = makeCircuit(circle(8, radius), false, "Straight");
    // The middle of a chord between waypoints 45 degrees apart lies 20 * cos(22.5 degrees), about
    // 18.48, from the centre. The curve's middle comes to about 19.83, so the tolerance of 0.2
    // below tells the two apart.
    const float chordRadius = radius * std::cos(math::kPi / 8.0f);
    for (std::size_t k = 0; k < 8; ++k) {
        // For k = 7 the upper distance is the closing entry, the length of the loop. The same
        // value serves the straight circuit, whose waypoints are the same.
        const float midway = 0.5f * (smooth.distances()[k] + smooth.distances()[k + 1]);
        EXPECT_NEAR(glm::length(straight.GetRoutePosition(midway)), chordRadius, 1e-3f);
        EXPECT_NEAR(glm::length(smooth.GetRoutePosition(midway)), radius, 0.2f) << "segment " << k;
        const RoutePoint along = smooth.GetRoutePoint(midway);
        EXPECT_NEAR(glm::length(along.direction), 1.0f, 1e-4f);
        // On a circle the way ahead is square to the radius.
        EXPECT_NEAR(glm::dot(along.direction, glm::normalize(along.position)), 0.0f, 0.02f) << "segment " << k;
    }
}

TEST_F(WaypointCircuitTest, AssignWaypointsTakesTheChildrenInChildOrderAndRebuildsTheRoute) {
    WaypointCircuit& circuit = makeCircuit(kSquare, false);
    Transform& manager = circuit.transform();
    manager.child(3).setSiblingIndex(1);  // drive 0, 3, 1, 2
    GameObject& extra = scene().createObject("Waypoint 5", &manager);
    extra.transform().setPosition({0, 0, -10});

    circuit.AssignWaypoints();

    ASSERT_EQ(circuit.Waypoints().size(), 5u);
    std::vector<std::string> names;
    for (const Ref<GameObject>& waypoint : circuit.Waypoints()) names.push_back(waypoint->name());
    EXPECT_THAT(names, ElementsAre("Waypoint 1", "Waypoint 4", "Waypoint 2", "Waypoint 3", "Waypoint 5"));
    EXPECT_EQ(circuit.numPoints(), 5);
    // The legs in the new order: waypoint 1 to 4, the diagonal from 4 to 2, 2 to 3, then (10,0,10)
    // to (0,0,-10) and back to the origin, about 66.5.
    EXPECT_NEAR(circuit.Length(), 10.0f + std::sqrt(200.0f) + 10.0f + std::sqrt(500.0f) + 10.0f, 1e-3f);
    // The first leg now runs towards waypoint 4 along z; in the old order the same distance gave
    // (5, 0, 0).
    EXPECT_THAT(circuit.GetRoutePosition(5.0f), IsNear(Vec3(0, 0, 5), 1e-4f));
}

TEST_F(WaypointCircuitTest, AssignWaypointsGivesACircuitThatWokeWithoutWaypointsItsRoute) {
    WaypointCircuit& circuit = makeCircuit({}, false);
    // These children arrive after the circuit woke with an empty list. They all share one name, so
    // the order of the route can only come from the order of the children.
    for (const Vec3& position : kSquare)
        scene().createObject("Waypoint", &circuit.transform()).transform().setPosition(position);
    circuit.AssignWaypoints();
    EXPECT_NEAR(circuit.Length(), 40.0f, 1e-5f);
    EXPECT_THAT(circuit.GetRoutePosition(15.0f), IsNear(Vec3(10, 0, 5), 1e-5f));
}

// Routes that are a single point answer that point, with no direction, instead of dividing
// by a zero length.
struct DegenerateCase {
    // Also the name of the circuit's object, which the warning has to mention.
    const char* name;
    std::vector<Vec3> waypoints;
    Vec3 answer;
    const char* warning;
};

TEST_F(WaypointCircuitTest, RoutesWithoutLengthAnswerASinglePointAndSaySo) {
    const std::vector<DegenerateCase> cases{
        {"no waypoints", {}, {0, 0, 0}, "a route needs at least two waypoints, it has 0"},
        {"one waypoint", {{3, 1, 4}}, {3, 1, 4}, "a route needs at least two waypoints, it has 1"},
        {"two at one place", {{3, 1, 4}, {3, 1, 4}}, {3, 1, 4}, "all 2 waypoints stand at one place"},
    };
    for (const DegenerateCase& c : cases) {
        for (const bool smooth : {false, true}) {
            // The warning comes while makeCircuit runs, so the list is emptied before it;
            // otherwise the one from the previous round would still be counted.
            warnings.clear();
            const WaypointCircuit& circuit = makeCircuit(c.waypoints, smooth, c.name);
            EXPECT_EQ(circuit.Length(), 0.0f) << c.name;
            for (const float dist : {0.0f, 7.5f, -3.0f}) {
                const RoutePoint point = circuit.GetRoutePoint(dist);
                EXPECT_EQ(point.position, c.answer) << c.name << " at " << dist;
                // Compared exactly: normalising a zero vector would give NaN, which equals nothing
                // and fails here.
                EXPECT_EQ(point.direction, Vec3(0.0f)) << c.name << " at " << dist;
            }
            // Exactly one warning, checked after the queries, so asking a route without length for
            // points must not add more.
            EXPECT_THAT(warnings, ElementsAre(HasSubstr(c.warning))) << c.name;
            EXPECT_THAT(warnings.front(), HasSubstr(c.name));
        }
    }
}

TEST_F(WaypointCircuitTest, AnEmptyWaypointEntryIsLeftOutOfTheRouteWithAWarning) {
    WaypointCircuit* circuit = nullptr;
    {
        // This outer scope keeps the circuit from waking when the scope inside makeCircuit ends,
        // so the empty entry is in the list before the route is built.
        Scene::BuildScope build(scene());
        circuit = &makeCircuit(kTriangle, false);
        circuit->waypointList.items.insert(circuit->waypointList.items.begin() + 1, Ref<GameObject>());
    }
    EXPECT_EQ(circuit->numPoints(), 3);
    EXPECT_NEAR(circuit->Length(), kTriangleLength, 1e-4f);
    EXPECT_THAT(circuit->points(), ElementsAre(Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(0, 0, 0)));
    // The number is the entry's index in the list, counted from 0, not a waypoint's name.
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("waypoint entry 1 is empty")));
}

TEST_F(WaypointCircuitTest, ACopiedCircuitKeepsItsRoute) {
    const WaypointCircuit& original = makeCircuit(kSquare, false);
    const GameObject& copy = engine.instantiate(original.gameObject());
    const WaypointCircuit* copied = copy.getComponent<WaypointCircuit>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NEAR(copied->Length(), 40.0f, 1e-5f);
    // Distance 15 is halfway up the second side, so the copy must hold the waypoints in their
    // order and not just the right length.
    EXPECT_THAT(copied->GetRoutePosition(15.0f), IsNear(Vec3(10, 0, 5), 1e-5f));
}

}  // namespace
}  // namespace ss::testing
