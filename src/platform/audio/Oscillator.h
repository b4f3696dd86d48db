#pragma once

#include <cmath>
#include <numbers>

namespace ss {

// A phase-accumulating oscillator. Saw and square are band-limited (polyBLEP), so they stay clean
// when swept high; the frequency may change every sample for vibrato and pitch sweeps.
class Oscillator {
public:
    enum class Waveform { Sine, Triangle, Saw, Square };

    Oscillator(Waveform waveform, float sampleRate, float frequency = 440.0f);

    void setFrequency(float hertz) { increment_ = hertz / sampleRate_; }
    // Starting phase in cycles (0..1), e.g. to decorrelate detuned copies.
    void setPhase(float cycles);
    // Fraction of the cycle a square wave is high (0.5: square, smaller: thinner pulse).
    void setPulseWidth(float width) { pulseWidth_ = width; }

    // Defined here so synthesis loops can inline it.
    float next() {
        float value = 0.0f;
        switch (waveform_) {
            case Waveform::Sine: value = sineOfPhase(phase_); break;
            case Waveform::Triangle: value = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f; break;
            case Waveform::Saw: value = 2.0f * phase_ - 1.0f - blep(phase_); break;
            case Waveform::Square: {
                value = (phase_ < pulseWidth_ ? 1.0f : -1.0f) + blep(phase_);
                float fall = phase_ - pulseWidth_;
                value -= blep(fall < 0.0f ? fall + 1.0f : fall);
                break;
            }
        }
        phase_ += increment_;
        if (phase_ >= 1.0f || phase_ < 0.0f) phase_ -= std::floor(phase_);
        return value;
    }

private:
    // sin(2π·phase) for a phase in cycles, 0..1: a polynomial good to a few millionths, far
    // cheaper than std::sin.
    static float sineOfPhase(float phase) {
        float x = 0.5f - phase;  // sin(2π·phase) = sin(2π·x) for x in -0.5..0.5
        if (x > 0.25f) x = 0.5f - x;
        if (x < -0.25f) x = -0.5f - x;
        float y = 2.0f * std::numbers::pi_v<float> * x;
        float y2 = y * y;
        return y * (1.0f + y2 * (-1.0f / 6 + y2 * (1.0f / 120 + y2 * (-1.0f / 5040 + y2 * (1.0f / 362880)))));
    }

    // Smooths the jump of a discontinuity that falls within one sample of `phase`.
    float blep(float phase) const {
        float dt = increment_;
        if (phase < dt) {
            float t = phase / dt;
            return t + t - t * t - 1.0f;
        }
        if (phase > 1.0f - dt) {
            float t = (phase - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }

    Waveform waveform_;
    float sampleRate_;
    float increment_ = 0.0f;
    float phase_ = 0.0f;
    float pulseWidth_ = 0.5f;
};

}  // namespace ss
