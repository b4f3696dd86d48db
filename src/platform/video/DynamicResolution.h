#pragma once

#include <array>

namespace ss {

// Holds a frame's rendering time near a budget by drawing the 3D scene at a fraction of the
// window's pixels (the overlay stays at full size). Fed the GPU time of each frame, it decides
// every `framesPerDecision` frames from their median, so one slow frame (a load, a shader built
// on first use) moves nothing.
//
// Down: when the median is over budget, the scale falls to what the budget allows if the whole
// frame cost grew with the pixels. Part of a frame does not, so the estimate falls short and the
// next decisions go further. Up: only when the median is well under budget, and never further
// than that same estimate allows, which a real frame then stays under: the scale settles instead
// of swinging. Scales are whole steps, so the render targets are rebuilt only on a real change.
class DynamicResolution {
public:
    static constexpr int kMaxFramesPerDecision = 32;

    struct Tuning {
        double budgetMs = 14.0;      // a 60 Hz frame less room for the simulation and the present
        double raiseBelow = 0.7;     // fraction of the budget under which the scale may rise
        int framesPerDecision = 15;  // 1 to kMaxFramesPerDecision
        float step = 1.0f / 16.0f;   // scales are whole multiples of it
        int maxRaiseSteps = 2;       // the most a single decision raises the scale
    };

    // Starts at full resolution, with full resolution as the lower bound too. Throws
    // std::invalid_argument on a tuning it cannot work with.
    explicit DynamicResolution(Tuning tuning);

    // The lowest scale allowed, (0, 1]; 1 holds full resolution. The scale is clamped at once.
    void setMinimumScale(float minimum);
    // One frame's rendering time. Returns true when it changed the scale.
    bool addFrame(double gpuMs);

    float scale() const { return static_cast<float>(steps_) * tuning_.step; }
    // The median behind the last decision; 0 before the first.
    double lastMedianMs() const { return lastMedianMs_; }

private:
    int decide(double medianMs) const;
    int fullSteps() const;

    Tuning tuning_;
    int steps_;
    int minimumSteps_;
    std::array<double, kMaxFramesPerDecision> frames_{};
    int collected_ = 0;
    double lastMedianMs_ = 0.0;
};

}  // namespace ss
