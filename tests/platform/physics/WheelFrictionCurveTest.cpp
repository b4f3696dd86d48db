#include "platform/physics/SprungMass.h"
#include "platform/physics/WheelFrictionCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ss {
namespace {

TEST(WheelFrictionCurveTest, RisesToTheExtremumFallsToTheAsymptoteThenStaysFlat) {
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    EXPECT_FLOAT_EQ(curve.evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.4f), 2.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(-0.4f), 2.0f);  // the sign of the slip does not matter
    EXPECT_FLOAT_EQ(curve.evaluate(0.8f), 1.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(5.0f), 1.0f);
    EXPECT_GT(curve.evaluate(0.2f), curve.evaluate(0.1f));
    EXPECT_GT(curve.evaluate(0.5f), curve.evaluate(0.7f));
    EXPECT_FLOAT_EQ(curve.peak(), 2.0f);
}

TEST(WheelFrictionCurveTest, BadValuesGiveNoGripInsteadOfPoison) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(WheelFrictionCurve{}.evaluate(nan), 0.0f);
    EXPECT_EQ((WheelFrictionCurve{0.4f, -1.0f, 0.8f, 0.5f, 1.0f}).evaluate(0.4f), 0.0f);
    EXPECT_EQ((WheelFrictionCurve{0.4f, 1.0f, 0.8f, 0.5f, nan}).evaluate(0.4f), 0.0f);
    // Extremum and asymptote at the same slip: a step, not a division by zero.
    const WheelFrictionCurve step{0.5f, 1.0f, 0.5f, 0.3f, 1.0f};
    EXPECT_TRUE(std::isfinite(step.evaluate(0.5f)));
    EXPECT_FLOAT_EQ(step.evaluate(0.6f), 0.3f);
}

TEST(SprungMassTest, SharesBalanceTheCentreOfMass) {
    struct Case {
        std::vector<Vec2> wheels;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {{{-1, 1.5f}, {1, 1.5f}, {-1, -1.5f}, {1, -1.5f}}, {300, 300, 300, 300}},
        // Centre of mass a third of the way to the front axle: the fronts carry two thirds.
        {{{-1, 1}, {1, 1}, {-1, -2}, {1, -2}}, {400, 400, 200, 200}},
        {{{0, 1}, {0, -1}}, {600, 600}},  // a single track
        {{{0, 0}}, {1200}},
    };
    for (const Case& c : cases) {
        std::vector<float> masses;
        SprungMass::distribute(c.wheels, 1200.0f, masses);
        ASSERT_EQ(masses.size(), c.expected.size());
        for (std::size_t i = 0; i < masses.size(); ++i) EXPECT_NEAR(masses[i], c.expected[i], 0.5f) << i;
    }
}

TEST(SprungMassTest, NoWheelPullsTheBodyDown) {
    std::vector<float> masses;
    // Centre of mass ahead of the front axle.
    SprungMass::distribute({{-1, -1}, {1, -1}, {-1, -3}, {1, -3}}, 1000.0f, masses);
    float total = 0.0f;
    for (float m : masses) {
        EXPECT_GE(m, 0.0f);
        total += m;
    }
    EXPECT_NEAR(total, 1000.0f, 1e-2f);
}

}  // namespace
}  // namespace ss
