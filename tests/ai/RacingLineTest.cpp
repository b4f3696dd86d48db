// The racing line of a route whose road is wider than a car: pulled taut within the room the
// road leaves, it cuts to the inside of a bend and runs out to the other side on the straight
// between two bends of one hand; a route without a road width is its own line.
#include "AIDriverFixture.h"
#include "RouteFixture.h"

#include "ai/RacingLine.h"

namespace ss::testing {
namespace {

constexpr float kRoom = 3.0f;

class RacingLineTest : public RouteFixture {
protected:
    // The stadium, every bend to the right, a waypoint every 4.5 m or so.
    WaypointCircuit& stadium(float room) {
        std::vector<Vec3> positions;
        for (int k = 0; k < 80; ++k)
            positions.push_back(oval.centreLine(oval.length() * static_cast<float>(k) / 80.0f));
        WaypointCircuit& route = makeCircuit(positions, true);
        if (room > 0.0f) {
            route.roadHalfWidths.assign(positions.size(), room);
            route.AssignWaypoints();
        }
        return route;
    }

    OvalTrack oval{20.0f, 120.0f, 7.0f, 80};
};

TEST_F(RacingLineTest, TheLineKeepsToTheRoadAndCutsTheBends) {
    const WaypointCircuit& route = stadium(kRoom);
    const RacingLine& line = route.racingLine();
    ASSERT_FALSE(line.empty());
    for (float d = 0.0f; d < route.Length(); d += 3.0f) {
        EXPECT_LE(std::abs(line.offsetAt(d)), kRoom + 1e-3f) << "at " << d;
        EXPECT_NEAR(line.roomAt(d), kRoom, 1e-3f);
    }
    const float bendMiddle = oval.straight + 0.5f * math::kPi * oval.radius;
    EXPECT_GT(line.offsetAt(bendMiddle), 0.8f * kRoom) << "the inside of a right-hand bend is on the right";
    // Between the two right-hand bends the straight line from one bend's inside to the next
    // keeps to the right too, and no sample stands out of line with its neighbours.
    EXPECT_GT(line.offsetAt(0.5f * oval.straight), 0.0f);
    for (float d = 0.0f; d < route.Length(); d += 2.0f) {
        EXPECT_LT(std::abs(line.offsetAt(d + 2.0f) - line.offsetAt(d)), 1.0f) << "at " << d;
    }
}

TEST_F(RacingLineTest, WithoutARoadWidthTheLineIsTheRoute) {
    const WaypointCircuit& route = stadium(0.0f);
    const RacingLine& line = route.racingLine();
    EXPECT_TRUE(line.empty());
    for (const float d : {0.0f, 60.0f, 150.0f}) {
        EXPECT_EQ(line.offsetAt(d), 0.0f);
        EXPECT_THAT(line.pointAt(route, d).position, IsNear(route.GetRoutePosition(d), 1e-4f));
    }
}

}  // namespace
}  // namespace ss::testing
