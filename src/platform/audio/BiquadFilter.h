#pragma once

namespace ss {

// Second-order filter (the usual cookbook low-pass, high-pass and band-pass). The cut-off can be
// moved while running; for sweeps, moving it every few dozen samples is smooth enough.
class BiquadFilter {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    BiquadFilter(Kind kind, float sampleRate, float frequency, float q = 0.7071f);

    void tune(float frequency, float q);
    void tune(float frequency) { tune(frequency, q_); }
    float process(float input) {
        float output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = input;
        y2_ = y1_;
        y1_ = output;
        return output;
    }

private:
    Kind kind_;
    float sampleRate_;
    float q_;
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace ss
