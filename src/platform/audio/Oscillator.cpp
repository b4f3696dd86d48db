#include "platform/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace ss {

Oscillator::Oscillator(Waveform waveform, float sampleRate, float frequency)
    : waveform_(waveform), sampleRate_(sampleRate) {
    setFrequency(frequency);
}

void Oscillator::setPhase(float cycles) { phase_ = cycles - std::floor(cycles); }

float Oscillator::blep(float phase) const {
    // Smooths the jump of a discontinuity that falls within one sample of `phase`.
    float dt = increment_;
    if (dt <= 0.0f) return 0.0f;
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

float Oscillator::next() {
    float value = 0.0f;
    switch (waveform_) {
        case Waveform::Sine:
            value = std::sin(2.0f * std::numbers::pi_v<float> * phase_);
            break;
        case Waveform::Triangle:
            value = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
            break;
        case Waveform::Saw:
            value = 2.0f * phase_ - 1.0f - blep(phase_);
            break;
        case Waveform::Square: {
            value = phase_ < pulseWidth_ ? 1.0f : -1.0f;
            value += blep(phase_);
            float fall = phase_ - pulseWidth_;
            value -= blep(fall - std::floor(fall));
            break;
        }
    }
    phase_ += increment_;
    phase_ -= std::floor(phase_);
    return value;
}

}  // namespace ss
