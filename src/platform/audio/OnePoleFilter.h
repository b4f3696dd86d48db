#pragma once

namespace ss {

// The gentlest filter: 6 dB per octave. Also used to smooth control signals (gusts, swells).
class OnePoleFilter {
public:
    OnePoleFilter(float sampleRate, float cutoff);

    void tune(float cutoff);
    float lowPass(float input) {
        state_ += coefficient_ * (input - state_);
        return state_;
    }
    // The part of the input above the cut-off (input minus its low-passed self).
    float highPass(float input) { return input - lowPass(input); }

private:
    float sampleRate_;
    float coefficient_ = 0.0f;
    float state_ = 0.0f;
};

}  // namespace ss
