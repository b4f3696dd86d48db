/*
 * Shapes the header's raw 32-bit numbers into ranges and pink noise; all calls draw from one
 * state, so their order matters.
 */
#include "platform/audio/NoiseGenerator.h"

namespace ss {

NoiseGenerator::NoiseGenerator(std::uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}

float NoiseGenerator::uniform(float low, float high) {
    return low + (high - low) * static_cast<float>(next()) * (1.0f / 4294967296.0f);
}

float NoiseGenerator::pink() {
    // Paul Kellet's economy filter bank over white noise.
    float w = white();
    float* b = pinkState_;
    b[0] = 0.99886f * b[0] + w * 0.0555179f;
    b[1] = 0.99332f * b[1] + w * 0.0750759f;
    b[2] = 0.96900f * b[2] + w * 0.1538520f;
    b[3] = 0.86650f * b[3] + w * 0.3104856f;
    b[4] = 0.55000f * b[4] + w * 0.5329522f;
    b[5] = -0.7616f * b[5] - w * 0.0168980f;
    float out = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362f;
    // Set after the sum, so each output takes this share from the previous call's white sample.
    b[6] = w * 0.115926f;
    return out * 0.11f;
}

}  // namespace ss
