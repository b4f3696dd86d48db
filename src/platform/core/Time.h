#pragma once

#include <algorithm>
#include <cstdint>

namespace ss {

// The engine's clocks. Game time runs at the time scale (0 halts it, and with it delays,
// routines waiting in game time and physics); unscaled time always runs.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;    // the physics rate: 50 steps a second
    static constexpr float kMaximumDeltaTime = 0.2f;   // a longer frame is treated as this long
    static constexpr int kMaxFixedStepsPerFrame = 10;  // bounded catch-up after a stall

    // Frame time in game seconds; inside a physics step it is the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Physics steps are a fixed slice of game time; the time scale changes how many run.
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    // Game seconds since start; inside a physics step, the time of that step.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
    std::int64_t frameCount() const { return frameCount_; }
    std::int64_t fixedStepCount() const { return fixedStepCount_; }  // physics steps begun so far
    bool inFixedStep() const { return inFixedStep_; }

    // Engine side: advance the clocks for a frame of `unscaledSeconds` of real time.
    void beginFrame(float unscaledSeconds) {
        unscaledDeltaTime_ = std::max(0.0f, unscaledSeconds);
        unscaledTime_ += unscaledDeltaTime_;
        deltaTime_ = std::min(unscaledDeltaTime_, kMaximumDeltaTime) * timeScale_;
        time_ += deltaTime_;
        ++frameCount_;
    }
    void beginFixedStep() {
        inFixedStep_ = true;
        fixedTime_ += fixedDeltaTime();
        ++fixedStepCount_;
    }
    void endFixedStep() { inFixedStep_ = false; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace ss
