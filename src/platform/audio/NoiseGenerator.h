#pragma once

#include <cstdint>

namespace ss {

// Deterministic noise for synthesized sounds: the same seed always gives the same samples.
class NoiseGenerator {
public:
    explicit NoiseGenerator(std::uint32_t seed);

    // White noise in -1..1.
    float white();
    // Uniform in [low, high).
    float uniform(float low, float high);
    // Pink (1/f) noise, roughly -1..1: softer and fuller than white, good for wind, surf and roads.
    float pink();

private:
    std::uint32_t next();

    std::uint64_t state_;
    float pinkState_[7] = {};
};

}  // namespace ss
