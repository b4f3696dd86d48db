#include "world/MathUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace ss {
namespace {

void expectQuatNear(const Quat& actual, const Quat& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

struct EaseCase {
    float t, k1, k2, expected;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MapsProgress) {
    const EaseCase& c = GetParam();
    const float eased = MathUtils::Ease(c.t, c.k1, c.k2);
    EXPECT_TRUE(std::isfinite(eased));
    EXPECT_NEAR(eased, c.expected, 1e-5f);
}

// With the ease the traffic paths use, (0, 1), progress passes unchanged, and the end of a
// segment is reached exactly: the ease-out ramp has no length, so it must not divide by it.
INSTANTIATE_TEST_SUITE_P(MathUtils, EaseTable,
                         ::testing::Values(EaseCase{0.0f, 0.0f, 1.0f, 0.0f}, EaseCase{0.25f, 0.0f, 1.0f, 0.25f},
                                           EaseCase{0.999f, 0.0f, 1.0f, 0.999f}, EaseCase{1.0f, 0.0f, 1.0f, 1.0f},
                                           EaseCase{0.0f, 0.2f, 0.8f, 0.0f}, EaseCase{1.0f, 0.2f, 0.8f, 1.0f},
                                           EaseCase{0.5f, 0.2f, 0.8f, 0.5f}));

TEST(MathUtils, EaseWithRampsStartsAndEndsSlowly) {
    const float early = MathUtils::Ease(0.05f, 0.2f, 0.8f);
    const float late = MathUtils::Ease(0.95f, 0.2f, 0.8f);
    EXPECT_LT(early, 0.05f);
    EXPECT_GT(late, 0.95f);
    float previous = 0.0f;
    for (int step = 1; step <= 20; ++step) {
        const float eased = MathUtils::Ease(static_cast<float>(step) / 20.0f, 0.2f, 0.8f);
        EXPECT_GT(eased, previous);
        previous = eased;
    }
}

TEST(MathUtils, SlerpRunsFromFirstToSecondWithoutFlipping) {
    const Quat p = math::angleAxis(0.0f, math::kUp);
    const Quat q = math::angleAxis(90.0f, math::kUp);
    expectQuatNear(MathUtils::Slerp(p, q, 0.0f), p);
    expectQuatNear(MathUtils::Slerp(p, q, 1.0f), q);
    expectQuatNear(MathUtils::Slerp(p, q, 0.5f), math::angleAxis(45.0f, math::kUp));
    // -q is the same rotation, but there is no sign flip: the blend goes the long way round.
    const Quat longWay = MathUtils::Slerp(p, -q, 0.5f);
    EXPECT_NEAR(math::angle(longWay, math::angleAxis(-135.0f, math::kUp)), 0.0f, 0.05f);
}

TEST(MathUtils, SlerpOfOppositeQuaternionsBlendsTowardsAPerpendicularOne) {
    const Quat p(1.0f, 0.0f, 0.0f, 0.0f);
    const Quat end = MathUtils::Slerp(p, -p, 1.0f);
    // p⊥ = (-y, x, -w, z) in (x, y, z, w) order.
    expectQuatNear(end, Quat(0.0f, 0.0f, 0.0f, -1.0f));
}

TEST(MathUtils, LogAndExpAreInverse) {
    const Quat q = math::angleAxis(70.0f, glm::normalize(Vec3(1.0f, 2.0f, 0.5f)));
    const Quat log = MathUtils::GetQuatLog(q);
    EXPECT_FLOAT_EQ(log.w, 0.0f);
    EXPECT_NEAR(glm::length(Vec3(log.x, log.y, log.z)), 35.0f * math::kDeg2Rad, 1e-5f);
    expectQuatNear(MathUtils::GetQuatExp(log), q);
    // The identity has no axis: its logarithm is zero, and zero's exponential the identity.
    expectQuatNear(MathUtils::GetQuatLog(Quat(1.0f, 0.0f, 0.0f, 0.0f)), Quat(0.0f, 0.0f, 0.0f, 0.0f));
    expectQuatNear(MathUtils::GetQuatExp(Quat(0.0f, 0.0f, 0.0f, 0.0f)), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    expectQuatNear(MathUtils::GetQuatConjugate(q), Quat(q.w, -q.x, -q.y, -q.z));
}

TEST(MathUtils, SquadPassesThroughItsEndsAndFollowsAnEvenTurn) {
    const auto yaw = [](float degrees) { return math::angleAxis(degrees, math::kUp); };
    const Quat a = MathUtils::GetSquadIntermediate(yaw(0.0f), yaw(30.0f), yaw(60.0f));
    const Quat b = MathUtils::GetSquadIntermediate(yaw(30.0f), yaw(60.0f), yaw(90.0f));
    // On an even turn the control points are the nodes themselves.
    expectQuatNear(a, yaw(30.0f));
    expectQuatNear(b, yaw(60.0f));
    expectQuatNear(MathUtils::GetQuatSquad(0.0f, yaw(30.0f), yaw(60.0f), a, b), yaw(30.0f));
    expectQuatNear(MathUtils::GetQuatSquad(1.0f, yaw(30.0f), yaw(60.0f), a, b), yaw(60.0f));
    expectQuatNear(MathUtils::GetQuatSquad(0.5f, yaw(30.0f), yaw(60.0f), a, b), yaw(45.0f));
}

}  // namespace
}  // namespace ss
