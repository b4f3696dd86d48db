#pragma once

#include <cmath>

namespace ss {

// e^(-t / timeConstant), read sample by sample: one multiplication per sample instead of an exp().
class Decay {
public:
    Decay(float timeConstant, float sampleRate, float start = 1.0f)
        : value_(start), factor_(timeConstant > 0.0f ? std::exp(-1.0f / (timeConstant * sampleRate)) : 0.0f) {}

    float next() {
        float current = value_;
        value_ *= factor_;
        return current;
    }

private:
    float value_;
    float factor_;
};

}  // namespace ss
