#pragma once

namespace ss {

// A particle setting picked at random between two values for each new particle; a single
// value makes both ends equal (`system.startSize = 0.5f;` or `system.startSize = {0.3f, 0.8f};`).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    ParticleRange(float value = 0.0f) : min(value), max(value) {}
    ParticleRange(float low, float high) : min(low), max(high) {}

    // `t` in 0..1 picks the value between the ends.
    float at(float t) const { return min + (max - min) * t; }
};

}  // namespace ss
