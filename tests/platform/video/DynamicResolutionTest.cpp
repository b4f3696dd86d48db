/*
 * Feeds made-up frame times to the resolution controller and checks the scale it settles on, so no
 * real clock or GPU is involved. Frames are gathered into sets, each set's median is held against
 * the budget, and the scale then moves in sixteenths between the minimum and 1.
 */
#include "platform/video/DynamicResolution.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace ss {
namespace {

DynamicResolution::Tuning tuning(double budgetMs) {
    DynamicResolution::Tuning made;
    made.budgetMs = budgetMs;
    return made;
}

// Feeds one decision's worth of frames, all taking `milliseconds`; returns whether it changed.
bool feed(DynamicResolution& resolution, double milliseconds, int frames = 15) {
    bool changed = false;
    // addFrame() stands first in the expression so that every frame is fed, even after a change
    // has been seen.
    for (int i = 0; i < frames; ++i) changed = resolution.addFrame(milliseconds) || changed;
    return changed;
}

TEST(DynamicResolution, StaysAtFullResolutionUnlessTheLevelAllowsLess) {
    DynamicResolution resolution(tuning(10.0));
    EXPECT_FALSE(feed(resolution, 80.0));
    EXPECT_EQ(resolution.scale(), 1.0f);
}

TEST(DynamicResolution, SlowFramesBringTheScaleDownToWhatTheBudgetAllows) {
    DynamicResolution resolution(tuning(10.0));
    resolution.setMinimumScale(0.25f);
    EXPECT_FALSE(feed(resolution, 40.0, 14)) << "no decision before a full set of frames";
    EXPECT_TRUE(resolution.addFrame(40.0));
    // Pixels grow with the square of the scale, so the target is sqrt(10 / 40) = 0.5.
    EXPECT_FLOAT_EQ(resolution.scale(), 0.5f) << "four times the budget: half the width and height";
    EXPECT_DOUBLE_EQ(resolution.lastMedianMs(), 40.0);
}

TEST(DynamicResolution, ABarelySlowFrameStillStepsDown) {
    DynamicResolution resolution(tuning(10.0));
    resolution.setMinimumScale(0.5f);
    // sqrt(10 / 10.01) is nearly 1, and rounding to the nearest step would leave the scale where
    // it is for good.
    feed(resolution, 10.01);
    EXPECT_FLOAT_EQ(resolution.scale(), 15.0f / 16.0f);
}

TEST(DynamicResolution, AFewSlowFramesAmongFastOnesMoveNothing) {
    DynamicResolution resolution(tuning(10.0));
    resolution.setMinimumScale(0.5f);
    // Five frames of the fifteen are slow. The median is still 8 ms, though the mean of 72 ms is
    // far over budget.
    for (int i = 0; i < 15; ++i) resolution.addFrame(i % 3 == 0 ? 200.0 : 8.0);
    EXPECT_EQ(resolution.scale(), 1.0f);
}

TEST(DynamicResolution, NeverGoesBelowTheMinimumAndRisesToANewOneAtOnce) {
    DynamicResolution resolution(tuning(10.0));
    resolution.setMinimumScale(0.55f);  // not a whole step: the next step up holds
    feed(resolution, 1000.0);
    // 0.55 is 8.8 sixteenths, so the lowest step allowed is the ninth.
    EXPECT_FLOAT_EQ(resolution.scale(), 9.0f / 16.0f);
    resolution.setMinimumScale(0.75f);
    // No frames are fed in between: raising the minimum lifts the scale by itself.
    EXPECT_FLOAT_EQ(resolution.scale(), 0.75f);
    resolution.setMinimumScale(1.0f);
    EXPECT_EQ(resolution.scale(), 1.0f);
}

TEST(DynamicResolution, RisesAFewStepsAtATimeOnlyWhenWellUnderBudget) {
    DynamicResolution resolution(tuning(10.0));
    resolution.setMinimumScale(0.5f);
    feed(resolution, 1000.0);
    ASSERT_FLOAT_EQ(resolution.scale(), 0.5f);
    EXPECT_FALSE(feed(resolution, 8.0)) << "under budget but not by enough to risk a rise";
    EXPECT_TRUE(feed(resolution, 1.0));
    EXPECT_FLOAT_EQ(resolution.scale(), 10.0f / 16.0f) << "two steps at most";
    // Each set adds two sixteenths, so the scale goes from 10 to 12, 14 and 16.
    feed(resolution, 1.0);
    feed(resolution, 1.0);
    feed(resolution, 1.0);
    EXPECT_EQ(resolution.scale(), 1.0f);
}

// A frame of 6 ms that pixels do not change and 16 ms that they do, at full resolution: against
// a 14 ms budget the scale has to come down, then must settle rather than swing.
TEST(DynamicResolution, SettlesUnderBudgetWhenPartOfTheFrameIsNotPixels) {
    DynamicResolution resolution(tuning(14.0));
    resolution.setMinimumScale(0.25f);
    const auto frameMs = [](float scale) { return 6.0 + 16.0 * scale * scale; };
    std::vector<float> scales;
    for (int decision = 0; decision < 40; ++decision) {
        feed(resolution, frameMs(resolution.scale()));
        scales.push_back(resolution.scale());
    }
    const float settled = scales.back();
    // The first twenty decisions may move the scale; after that it has to stand still.
    for (std::size_t i = 20; i < scales.size(); ++i) EXPECT_EQ(scales[i], settled) << "decision " << i;
    // The highest step that fits is 11/16, at 6 + 16 * 0.473 = 13.6 ms; 12/16 would take 15 ms.
    EXPECT_LE(frameMs(settled), 14.0);
    EXPECT_GT(frameMs(settled + 1.0f / 16.0f), 14.0 * 0.7) << "not lower than it needs to be by much";
}

TEST(DynamicResolution, RefusesATuningItCannotWorkWith) {
    // Each case changes one field of a default tuning, so a refusal can be traced to that field.
    const auto with = [](auto change) {
        DynamicResolution::Tuning made;
        change(made);
        return made;
    };
    const std::vector<DynamicResolution::Tuning> bad = {
        with([](auto& t) { t.budgetMs = 0.0; }),
        with([](auto& t) { t.raiseBelow = 1.0; }),
        with([](auto& t) { t.framesPerDecision = 0; }),
        with([](auto& t) { t.framesPerDecision = DynamicResolution::kMaxFramesPerDecision + 1; }),
        with([](auto& t) { t.step = 0.3f; }),
        with([](auto& t) { t.maxRaiseSteps = 0; }),
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_THROW(DynamicResolution{bad[i]}, std::invalid_argument) << "case " << i;
    }
}

}  // namespace
}  // namespace ss
