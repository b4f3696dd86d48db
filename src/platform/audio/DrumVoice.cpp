#include "platform/audio/DrumVoice.h"

#include "platform/audio/BiquadFilter.h"

#include <cmath>
#include <numbers>

namespace ss {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDecaysHeard = 5.0f;  // after five time constants a hit is below -40 dB
}  // namespace

void DrumVoice::render(SampleBuffer& into, double startSeconds, float velocity, NoiseGenerator& noise) const {
    std::size_t start = into.indexAt(startSeconds);
    float gain = level * velocity;
    switch (kind) {
        case Kind::Kick: renderKick(into, start, gain, noise); break;
        case Kind::Snare: renderSnare(into, start, gain, noise); break;
        case Kind::HiHat: renderHiHat(into, start, gain, noise); break;
    }
}

std::size_t DrumVoice::lengthInSamples(const SampleBuffer& into) const {
    return static_cast<std::size_t>(kDecaysHeard * decay * static_cast<float>(into.sampleRate()));
}

void DrumVoice::renderKick(SampleBuffer& into, std::size_t start, float gain, NoiseGenerator& noise) const {
    const float sampleRate = static_cast<float>(into.sampleRate());
    float phase = 0.0f;
    for (std::size_t i = 0, count = lengthInSamples(into); i < count; ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float frequency = tone * (1.0f + 2.5f * std::exp(-t / 0.035f));
        phase += frequency / sampleRate;
        float body = std::sin(kTwoPi * phase) * std::exp(-t / decay);
        float click = noise.white() * 0.3f * std::exp(-t / 0.003f);
        into.add(start + i, (body + click) * gain);
    }
}

void DrumVoice::renderSnare(SampleBuffer& into, std::size_t start, float gain, NoiseGenerator& noise) const {
    const float sampleRate = static_cast<float>(into.sampleRate());
    BiquadFilter rattle(BiquadFilter::Kind::BandPass, sampleRate, tone * 10.0f, 0.7f);
    for (std::size_t i = 0, count = lengthInSamples(into); i < count; ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float body = std::sin(kTwoPi * tone * t) * 0.5f * std::exp(-t / (decay * 0.5f));
        float wires = rattle.process(noise.white()) * 1.6f * std::exp(-t / decay);
        into.add(start + i, (body + wires) * gain);
    }
}

void DrumVoice::renderHiHat(SampleBuffer& into, std::size_t start, float gain, NoiseGenerator& noise) const {
    const float sampleRate = static_cast<float>(into.sampleRate());
    BiquadFilter sizzle(BiquadFilter::Kind::HighPass, sampleRate, tone, 0.9f);
    for (std::size_t i = 0, count = lengthInSamples(into); i < count; ++i) {
        float t = static_cast<float>(i) / sampleRate;
        into.add(start + i, sizzle.process(noise.white()) * std::exp(-t / decay) * gain);
    }
}

}  // namespace ss
