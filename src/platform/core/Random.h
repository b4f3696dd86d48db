#pragma once

#include <cstdint>
#include <random>

namespace ss {

// The game's one random generator, seeded at start (--seed) so runs can be repeated.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) : engine_(seed), seed_(seed) {}

    void reseed(std::uint32_t seed) {
        engine_.seed(seed);
        seed_ = seed;
    }
    std::uint32_t seed() const { return seed_; }

    // A float in [min, max], both ends included.
    float range(float min, float max);
    // An int in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

    // Two-dimensional gradient noise in [0, 1], smooth in x and y; the same for the same
    // inputs in every run.
    static float perlinNoise(float x, float y);

private:
    std::mt19937 engine_;
    std::uint32_t seed_;
};

}  // namespace ss
