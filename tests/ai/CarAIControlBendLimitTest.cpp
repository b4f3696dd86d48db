#include "AIDriverFixture.h"
#include "RouteFixture.h"

#include "ai/RouteSpeedProfile.h"

#include <limits>

namespace ss::testing {
namespace {

constexpr float kGrip = 10.0f;
constexpr float kBraking = 5.0f;

// The speed limits a driver reads from the route: what a bend allows, and how braking for it
// reaches back along the road before it.
class CarAIControlBendLimitTest : public RouteFixture {
protected:
    // A stadium with a waypoint every 4.5 m or so, so the curve through them is true to it.
    WaypointCircuit& stadium() {
        std::vector<Vec3> positions;
        for (int k = 0; k < 80; ++k)
            positions.push_back(oval.centreLine(oval.length() * static_cast<float>(k) / 80.0f));
        return makeCircuit(positions, true);
    }

    OvalTrack oval{20.0f, 120.0f, 7.0f, 80};
    RouteSpeedProfile profile;
};

TEST_F(CarAIControlBendLimitTest, ABendAllowsTheSpeedAtWhichTheGripHoldsTheCarOnIt) {
    profile.build(makeCircuit(circle(48, 50.0f), true), kGrip, kBraking);
    for (float d = 0.0f; d < 300.0f; d += 7.0f) {
        EXPECT_NEAR(profile.limitAt(d), std::sqrt(kGrip * 50.0f), 0.03f * std::sqrt(kGrip * 50.0f)) << "at " << d;
    }
}

TEST_F(CarAIControlBendLimitTest, BeforeABendTheLimitFallsAsBrakingAtTheGivenRateWouldNeed) {
    const WaypointCircuit& route = stadium();
    profile.build(route, kGrip, kBraking);
    const float inBend = std::sqrt(kGrip * oval.radius);
    const float bendStart = oval.straight;  // the first straight ends here
    EXPECT_NEAR(profile.limitAt(bendStart + 30.0f), inBend, 0.05f * inBend);
    for (const float before : {20.0f, 40.0f, 80.0f}) {
        // The bend's measure spreads a few metres either side of where it starts.
        const float low = std::sqrt(inBend * inBend + 2.0f * kBraking * (before - 8.0f));
        const float high = std::sqrt(inBend * inBend + 2.0f * kBraking * (before + 4.0f));
        EXPECT_GE(profile.limitAt(bendStart - before), low * 0.97f) << before << " m before";
        EXPECT_LE(profile.limitAt(bendStart - before), high * 1.03f) << before << " m before";
    }
}

TEST_F(CarAIControlBendLimitTest, LookUpsWrapRoundTheLoop) {
    const WaypointCircuit& route = stadium();
    profile.build(route, kGrip, kBraking);
    ASSERT_TRUE(profile.builtFor(route));
    for (const float d : {3.0f, 125.0f, 250.0f}) {
        EXPECT_EQ(profile.limitAt(d + route.Length()), profile.limitAt(d));
        EXPECT_EQ(profile.limitAt(d + 3.0f * route.Length()), profile.limitAt(d));
        EXPECT_EQ(profile.limitAt(d - route.Length()), profile.limitAt(d));
    }
}

TEST_F(CarAIControlBendLimitTest, NoGripMeansNoLimitAndNoBrakingMeansNoLeadIn) {
    const WaypointCircuit& route = stadium();
    profile.build(route, 0.0f, kBraking);
    EXPECT_EQ(profile.limitAt(oval.straight + 30.0f), std::numeric_limits<float>::infinity());
    profile.build(route, kGrip, 0.0f);
    EXPECT_EQ(profile.limitAt(oval.straight * 0.5f), std::numeric_limits<float>::infinity());
    EXPECT_NEAR(profile.limitAt(oval.straight + 30.0f), std::sqrt(kGrip * oval.radius),
                0.05f * std::sqrt(kGrip * oval.radius));
}

// The driver reads the limit at its tracker's progress: however little caution says, it never
// aims faster than the bend it is in allows.
class CarAIControlBendLimitDriverTest : public AIDriverFixture {};

TEST_F(CarAIControlBendLimitDriverTest, TheDriverAimsNoFasterThanTheBendAllowsUnlessTheLimitIsOff) {
    const OvalTrack oval{20.0f, 120.0f, 7.0f, 40};
    flatGround();
    buildRoute(oval);
    AICar ai = aiCarOnOval(oval, oval.straight + 20.0f);  // in the far bend
    ai.helper->setEnabled(false);
    ai.driver->m_CautiousSpeedFactor = 1.0f;  // caution alone would allow the top speed
    const float bendMph = ai.driver->corneringGrip().bendSpeed(1.0f / oval.radius) *
                          CarController::kMetresPerSecondToMph;
    AICar unlimited = aiCarOnOval(oval, oval.straight + 50.0f);
    unlimited.helper->setEnabled(false);
    unlimited.driver->m_CautiousSpeedFactor = 1.0f;
    unlimited.driver->m_CornerGripShare = 0.0f;
    steps(20);  // the trackers' progress catches up with the cars
    EXPECT_LT(ai.driver->desiredSpeed(), 1.05f * bendMph);
    EXPECT_GT(ai.driver->desiredSpeed(), 0.9f * bendMph);
    EXPECT_EQ(unlimited.driver->desiredSpeed(), unlimited.controller->MaxSpeed());
}

}  // namespace
}  // namespace ss::testing
