/*
 * Checks the math helpers against left-handed, y-up axes, with angles in degrees. Rotations are
 * judged by where they send the unit axes, or by the angle between two of them, since one rotation
 * has many Euler forms. Degenerate inputs, such as a zero vector or an empty range, have to give
 * defined results.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, PositiveYawTurnsForwardTowardsRight) {
    // Left-handed, y up: a positive turn about up is clockwise seen from above.
    expectNear(math::euler(0, 90, 0) * math::kForward, math::kRight);
    expectNear(math::euler(90, 0, 0) * math::kForward, -math::kUp);  // positive pitch looks down
    expectNear(math::euler(0, 0, 90) * math::kRight, math::kUp);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 181}, {45, 0, 0}, {0, 0, 0}};
    for (const Vec3& angles : cases) {
        const Quat rotation = math::euler(angles);
        const Quat again = math::euler(math::eulerAngles(rotation));
        EXPECT_LT(math::angle(rotation, again), 0.01f) << angles.x << "," << angles.y << "," << angles.z;
    }
}

TEST(MathTest, LookRotationPointsForwardAndKeepsUp) {
    const Vec3 direction = glm::normalize(Vec3(1, 0.5f, -2));
    const Quat rotation = math::lookRotation(direction);
    expectNear(rotation * math::kForward, direction);
    EXPECT_NEAR((rotation * math::kRight).y, 0.0f, 1e-5f);                  // no roll
    expectNear(math::lookRotation(math::kUp) * math::kForward, math::kUp);  // degenerate up still works
}

TEST(MathTest, ScalarHelpers) {
    // The factor is clamped to 1, so 1.5 gives 10 and not 15.
    EXPECT_FLOAT_EQ(math::lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(math::inverseLerp(10, 20, 15), 0.5f);
    // A range of zero width gives 0 instead of dividing by 5 - 5.
    EXPECT_FLOAT_EQ(math::inverseLerp(5, 5, 7), 0.0f);
    EXPECT_FLOAT_EQ(math::moveTowards(0, 10, 3), 3.0f);
    // 9 + 3 would overshoot, so it stops at the target.
    EXPECT_FLOAT_EQ(math::moveTowards(9, 10, 3), 10.0f);
    // 10 - 350 is -340; the short way round is +20.
    EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(math::deltaAngle(10, 350), -20.0f);
    EXPECT_FLOAT_EQ(math::angle(math::kForward, math::kRight), 90.0f);
    EXPECT_FLOAT_EQ(math::angle(Vec3(0), math::kRight), 0.0f);
    EXPECT_FLOAT_EQ(math::signedAngle(math::kForward, math::kRight, math::kUp), 90.0f);
}

TEST(MathTest, FromToRotationHandlesOppositeVectors) {
    // For opposite vectors the cross product is zero and gives no axis, so some perpendicular one
    // has to be chosen.
    expectNear(math::fromToRotation(math::kForward, -math::kForward) * math::kForward, -math::kForward);
    expectNear(math::fromToRotation(math::kUp, math::kRight) * math::kUp, math::kRight);
}

}  // namespace
}  // namespace ss
