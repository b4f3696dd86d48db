/*
 * Checks that generators are repeatable from their seed, that integer and float ranges treat their
 * upper end differently, and that the static noise function is bounded, smooth and repeatable. The
 * seeds are fixed, so a run gives the same draws as the one before.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        const float x = a.range(-5.0f, 5.0f);
        EXPECT_EQ(x, b.range(-5.0f, 5.0f));
        // A single draw from two seeds could match by chance, so one difference among the twenty
        // is enough.
        differs |= x != c.range(-5.0f, 5.0f);
        EXPECT_GE(x, -5.0f);
        EXPECT_LE(x, 5.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntRangeExcludesMaxAndEmptyRangeGivesMin) {
    Random random(7);
    bool sawMin = false;
    bool sawTop = false;
    // With three possible values, 500 draws make missing 3 or 5 practically impossible.
    for (int i = 0; i < 500; ++i) {
        const int value = random.range(3, 6);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 6);
        sawMin |= value == 3;
        sawTop |= value == 5;
    }
    EXPECT_TRUE(sawMin && sawTop);
    EXPECT_EQ(random.range(4, 4), 4);
}

TEST(RandomTest, PerlinNoiseIsSmoothAndWithinUnitRange) {
    float previous = Random::perlinNoise(0.0f, 0.3f);
    // Both start at the opposite end of the range, so the first sample replaces them.
    float low = 1.0f, high = 0.0f;
    for (int i = 1; i < 2000; ++i) {
        const float x = static_cast<float>(i) * 0.01f;
        const float value = Random::perlinNoise(x, 0.3f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        EXPECT_LT(std::abs(value - previous), 0.05f);  // continuous
        previous = value;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GT(high - low, 0.3f);  // it does vary
    EXPECT_EQ(Random::perlinNoise(1.5f, 2.5f), Random::perlinNoise(1.5f, 2.5f));
}

}  // namespace
}  // namespace ss
