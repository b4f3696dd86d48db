/*
 * Synthesizes single drum hits and adds them sample by sample to a buffer. render() turns the
 * start time into an index and level and velocity into one gain, then picks the routine for the
 * drum's kind. Each routine shapes a sine, noise or both with falling Decay curves. Hits draw on
 * the caller's noise generator in turn, so their order affects the samples.
 */
#include "platform/audio/DrumVoice.h"

#include "platform/audio/BiquadFilter.h"
#include "platform/audio/Decay.h"
#include "platform/audio/Oscillator.h"

namespace ss {

namespace {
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
    // A decay of 0.3 s at 44100 Hz gives 5 × 0.3 × 44100, about 66150 samples or 1.5 seconds.
    return static_cast<std::size_t>(kDecaysHeard * decay * static_cast<float>(into.sampleRate()));
}

void DrumVoice::renderKick(SampleBuffer& into, std::size_t start, float gain, NoiseGenerator& noise) const {
    const float sampleRate = static_cast<float>(into.sampleRate());
    Oscillator body(Oscillator::Waveform::Sine, sampleRate);
    Decay pitchDrop(0.035f, sampleRate, 2.5f), loudness(decay, sampleRate), click(0.003f, sampleRate, 0.3f);
    const auto clickSamples = static_cast<std::size_t>(kDecaysHeard * 0.003f * sampleRate);
    for (std::size_t i = 0, count = lengthInSamples(into); i < count; ++i) {
        // The drop starts at 2.5, so a tone of 50 Hz begins at 50 × 3.5 = 175 Hz, is near 96 Hz
        // after 35 ms and settles towards 50.
        body.setFrequency(tone * (1.0f + pitchDrop.next()));
        float thump = body.next() * loudness.next();
        // The click stops after its own five time constants, 15 ms, and draws no more noise from
        // then on.
        if (i < clickSamples) thump += noise.white() * click.next();
        into.add(start + i, thump * gain);
    }
}

void DrumVoice::renderSnare(SampleBuffer& into, std::size_t start, float gain, NoiseGenerator& noise) const {
    const float sampleRate = static_cast<float>(into.sampleRate());
    // The noise band sits at ten times the body's pitch: a tone of 180 Hz puts it at 1800 Hz.
    BiquadFilter rattle(BiquadFilter::Kind::BandPass, sampleRate, tone * 10.0f, 0.7f);
    Oscillator body(Oscillator::Waveform::Sine, sampleRate, tone);
    Decay bodyLoudness(decay * 0.5f, sampleRate, 0.5f), wiresLoudness(decay, sampleRate, 1.6f);
    for (std::size_t i = 0, count = lengthInSamples(into); i < count; ++i) {
        float wires = rattle.process(noise.white()) * wiresLoudness.next();
        into.add(start + i, (body.next() * bodyLoudness.next() + wires) * gain);
    }
}

void DrumVoice::renderHiHat(SampleBuffer& into, std::size_t start, float gain, NoiseGenerator& noise) const {
    const float sampleRate = static_cast<float>(into.sampleRate());
    BiquadFilter sizzle(BiquadFilter::Kind::HighPass, sampleRate, tone, 0.9f);
    // The gain is the decay's starting value, so the loop needs no separate multiplication.
    Decay loudness(decay, sampleRate, gain);
    for (std::size_t i = 0, count = lengthInSamples(into); i < count; ++i) {
        into.add(start + i, sizzle.process(noise.white()) * loudness.next());
    }
}

}  // namespace ss
