/*
 * Collects GPU times until a decision is due, takes their median and turns it into a new scale.
 * The scale is held as a count of steps, so comparisons are exact. addFrame clamps what decide
 * proposes between the minimum and full scale; setMinimumScale can also raise the scale at once,
 * which addFrame does not report.
 */
#include "platform/video/DynamicResolution.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ss {

DynamicResolution::DynamicResolution(Tuning tuning) : tuning_(tuning) {
    const bool stepDividesOne = tuning_.step > 0.0f && tuning_.step <= 1.0f &&
                                std::abs(std::round(1.0f / tuning_.step) * tuning_.step - 1.0f) < 1e-4f;
    // Written as negated comparisons so that a NaN is refused too. The frame limit keeps addFrame
    // within its array.
    if (!(tuning_.budgetMs > 0.0) || !(tuning_.raiseBelow > 0.0 && tuning_.raiseBelow < 1.0) ||
        tuning_.framesPerDecision < 1 || tuning_.framesPerDecision > kMaxFramesPerDecision || !stepDividesOne ||
        tuning_.maxRaiseSteps < 1) {
        throw std::invalid_argument(
            "DynamicResolution: the budget must be positive, the raise threshold a fraction of it, 1 to 32 frames a "
            "decision, a step that divides 1 and at least one step up");
    }
    steps_ = minimumSteps_ = fullSteps();
}

int DynamicResolution::fullSteps() const { return static_cast<int>(std::lround(1.0f / tuning_.step)); }

void DynamicResolution::setMinimumScale(float minimum) {
    const float clamped = std::clamp(minimum, tuning_.step, 1.0f);
    // Rounds up to a whole step, 0.6 / 0.0625 = 9.6 giving 10; the small subtraction stops
    // rounding error from adding a step to an exact multiple.
    minimumSteps_ = std::min(fullSteps(), static_cast<int>(std::ceil(clamped / tuning_.step - 1e-4f)));
    steps_ = std::max(steps_, minimumSteps_);
}

bool DynamicResolution::addFrame(double gpuMs) {
    frames_[static_cast<std::size_t>(collected_++)] = gpuMs;
    if (collected_ < tuning_.framesPerDecision) return false;
    const auto end = frames_.begin() + collected_;
    const auto middle = frames_.begin() + collected_ / 2;
    // Reorders the samples, which is harmless as they are dropped after this decision.
    std::nth_element(frames_.begin(), middle, end);
    lastMedianMs_ = *middle;
    collected_ = 0;
    const int decided = std::clamp(decide(lastMedianMs_), minimumSteps_, fullSteps());
    const bool changed = decided != steps_;
    steps_ = decided;
    return changed;
}

int DynamicResolution::decide(double medianMs) const {
    if (medianMs <= 0.0) return steps_;
    // The scale at which the frame would just fit if all of its cost were pixels.
    const double fitting = static_cast<double>(steps_) * std::sqrt(tuning_.budgetMs / medianMs);
    // With a budget of 14, 20 ms at 16 steps fits 13.4, so 13.
    if (medianMs > tuning_.budgetMs) return std::min(static_cast<int>(std::floor(fitting)), steps_ - 1);
    if (medianMs < tuning_.budgetMs * tuning_.raiseBelow) {
        // 7 ms at 8 steps would fit 11, but the default limit of two steps gives 10.
        return std::min(static_cast<int>(std::floor(fitting)), steps_ + tuning_.maxRaiseSteps);
    }
    return steps_;
}

}  // namespace ss
