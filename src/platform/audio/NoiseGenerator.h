#pragma once

#include <cstdint>

namespace ss {

// Deterministic noise for synthesized sounds: the same seed always gives the same samples.
class NoiseGenerator {
public:
    explicit NoiseGenerator(std::uint32_t seed);

    // White noise in -1..1.
    float white() { return static_cast<float>(next()) * (2.0f / 4294967296.0f) - 1.0f; }
    // Uniform in [low, high).
    float uniform(float low, float high);
    // Pink (1/f) noise, roughly -1..1: softer and fuller than white, good for wind, surf and roads.
    float pink();

private:
    std::uint32_t next() {
        // splitmix64: fast, and every seed (including 0) gives a good sequence.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }

    std::uint64_t state_;
    float pinkState_[7] = {};
};

}  // namespace ss
