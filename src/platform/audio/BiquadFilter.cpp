/*
 * Turns a cut-off and a q into the five coefficients that process() applies to each sample.
 * Retuning leaves the stored inputs and outputs alone, so a running sound carries on through the
 * change.
 */
#include "platform/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ss {

BiquadFilter::BiquadFilter(Kind kind, float sampleRate, float frequency, float q)
    : kind_(kind), sampleRate_(sampleRate), q_(q) {
    tune(frequency, q);
}

void BiquadFilter::tune(float frequency, float q) {
    q_ = std::max(q, 0.05f);
    // Stays below half the sample rate, where sin(omega) would reach zero: at 48000 Hz a request
    // for 30000 becomes 21600.
    float limited = std::clamp(frequency, 10.0f, 0.45f * sampleRate_);
    float omega = 2.0f * std::numbers::pi_v<float> * limited / sampleRate_;
    float cosine = std::cos(omega);
    float alpha = std::sin(omega) / (2.0f * q_);
    float a0 = 1.0f + alpha;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    switch (kind_) {
        case Kind::LowPass:
            b1 = 1.0f - cosine;
            b0 = b2 = b1 / 2.0f;
            break;
        case Kind::HighPass:
            b1 = -(1.0f + cosine);
            b0 = b2 = -b1 / 2.0f;
            break;
        case Kind::BandPass:  // peak gain 1 at the centre
            b0 = alpha;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares process() a division per sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cosine / a0;
    a2_ = (1.0f - alpha) / a0;
}

}  // namespace ss
