/*
 * Checks the two pure functions behind positional sound: gain by distance, and pitch by relative
 * speed along the line between source and listener. Neither needs a device, so expected values are
 * worked out by hand from the inverse distance law and a speed of sound of 343 units per second.
 */
#include "platform/audio/SpatialAudio.h"

#include <gtest/gtest.h>

namespace ss::spatial {
namespace {

TEST(Rolloff, FullInsideTheMinimumThenInverseDistanceUpToTheMaximum) {
    // Past the minimum the gain is minimum / distance: 5 / 50 = 0.1. The distance is capped at the
    // maximum, so at 5000 it is still 5 / 500 = 0.01 and never reaches zero.
    EXPECT_FLOAT_EQ(rolloffGain(0.0f, 5.0f, 500.0f), 1.0f);
    EXPECT_FLOAT_EQ(rolloffGain(5.0f, 5.0f, 500.0f), 1.0f);
    EXPECT_FLOAT_EQ(rolloffGain(50.0f, 5.0f, 500.0f), 0.1f);
    EXPECT_FLOAT_EQ(rolloffGain(5000.0f, 5.0f, 500.0f), 0.01f);
}

TEST(Rolloff, DegenerateDistancesDoNotDivideByZero) {
    // With a minimum of zero the law gives 0 / 10 = 0, silence at a distance.
    EXPECT_FLOAT_EQ(rolloffGain(10.0f, 0.0f, 500.0f), 0.0f);
    EXPECT_FLOAT_EQ(rolloffGain(10.0f, 5.0f, 1.0f), 1.0f);  // a maximum below the minimum: no fall at all
}

struct DopplerCase {
    const char* what;
    glm::vec3 sourceVelocity;
    glm::vec3 listenerVelocity;
    float level;
    float expected;
};

class Doppler : public ::testing::TestWithParam<DopplerCase> {};

TEST_P(Doppler, ShiftsByTheClosingSpeed) {
    const DopplerCase& c = GetParam();
    ListenerPose listener;
    listener.velocity = c.listenerVelocity;
    // The source lies on the negative z axis as seen from the default listener, so a source
    // velocity along +z or a listener velocity along -z closes the gap.
    glm::vec3 sourceAhead{0.0f, 0.0f, -50.0f};
    EXPECT_NEAR(dopplerShift(sourceAhead, c.sourceVelocity, listener, c.level), c.expected, 1e-5f) << c.what;
}

// The ratio is (343 + listener speed) / (343 - source speed), both counted as closing and
// multiplied by the level first. At level 2 a source at 34.3 counts as 68.6, giving 343 / 274.4. A
// source at 1000 would make the divisor negative, so the shift is held at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Doppler,
    ::testing::Values(DopplerCase{"at rest", {0, 0, 0}, {0, 0, 0}, 1.0f, 1.0f},
                      DopplerCase{"source approaching", {0, 0, 34.3f}, {0, 0, 0}, 1.0f, 343.0f / 308.7f},
                      DopplerCase{"source receding", {0, 0, -34.3f}, {0, 0, 0}, 1.0f, 343.0f / 377.3f},
                      DopplerCase{"listener approaching", {0, 0, 0}, {0, 0, -34.3f}, 1.0f, 377.3f / 343.0f},
                      DopplerCase{"passing sideways", {30, 0, 0}, {0, 0, 0}, 1.0f, 1.0f},
                      DopplerCase{"level scales the speeds", {0, 0, 34.3f}, {0, 0, 0}, 2.0f, 343.0f / 274.4f},
                      DopplerCase{"level zero", {0, 0, 34.3f}, {0, 0, 0}, 0.0f, 1.0f},
                      DopplerCase{"faster than sound is limited", {0, 0, 1000.0f}, {0, 0, 0}, 1.0f, 2.0f}));

TEST(DopplerAtTheListener, NoShiftWhenSourceAndListenerCoincide) {
    ListenerPose listener;
    // At zero distance there is no direction to measure a closing speed along, and normalizing the
    // offset would give NaN.
    EXPECT_FLOAT_EQ(dopplerShift(listener.position, {0, 0, 100}, listener, 1.0f), 1.0f);
}

}  // namespace
}  // namespace ss::spatial
