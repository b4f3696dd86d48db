/*
 * Synthesizes a note or chord by summing oscillators, filtering the sum and adding it to a buffer.
 * render() first turns the frequencies into a list of weighted partials, then walks the note in
 * short blocks, setting filter and pitch at the start of each. Oscillators and filter are local to
 * the call, so their state carries across blocks but not from one note to the next.
 */
#include "platform/audio/ToneVoice.h"

#include "platform/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ss {

namespace {

constexpr std::size_t kControlInterval = 16;  // samples between moves of the slow controls

// 1200 cents are an octave: 1200 gives 2, -1200 gives 0.5 and 0 leaves the pitch alone.
float centsToRatio(float cents) { return std::exp2(cents / 1200.0f); }

}  // namespace

// Equal temperament around note 69 at 440 Hz: 81 gives 880, and fractions fall between semitones.
float ToneVoice::noteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

void ToneVoice::render(SampleBuffer& into, double startSeconds, std::span<const float> frequencies, float gate,
                       float velocity) const {
    const float sampleRate = static_cast<float>(into.sampleRate());
    const int copies = std::max(1, unison);
    struct Partial {
        Oscillator oscillator;
        float frequency;
        float weight;
    };
    std::vector<Partial> partials;
    for (float frequency : frequencies) {
        for (int copy = 0; copy < copies; ++copy) {
            // Three copies get -0.5, 0 and 0.5, so a detuneCents of 20 puts them at -10, 0 and +10
            // cents. A lone copy stays in tune, and the division by zero is avoided.
            float spread = copies == 1 ? 0.0f : (static_cast<float>(copy) / static_cast<float>(copies - 1) - 0.5f);
            float detuned = frequency * centsToRatio(spread * detuneCents);
            Partial partial{Oscillator(waveform, sampleRate, detuned), detuned, 1.0f};
            // Different starting phases keep the copies from beginning in step and peaking
            // together.
            partial.oscillator.setPhase(0.37f * static_cast<float>(copy));
            partials.push_back(partial);
        }
        if (subLevel > 0.0f) {
            // Weighted as one full set of copies, so subLevel is relative to the whole note.
            float weight = subLevel * static_cast<float>(copies);
            partials.push_back(Partial{Oscillator(Oscillator::Waveform::Sine, sampleRate), frequency / 2.0f, weight});
        }
    }
    BiquadFilter filter(BiquadFilter::Kind::LowPass, sampleRate, cutoff, resonance);
    // Two notes of three copies are divided by 6, so bigger chords do not get louder. The sub
    // partials are not counted and come on top.
    const float gain = level * velocity / static_cast<float>(copies * static_cast<int>(frequencies.size()));
    const std::size_t start = into.indexAt(startSeconds);
    const auto count = static_cast<std::size_t>(envelope.end(gate) * sampleRate);
    // Loudness, cut-off and vibrato move slowly: they are worked out once per block of samples
    // and the loudness is interpolated in between.
    for (std::size_t block = 0; block < count; block += kControlInterval) {
        float t = static_cast<float>(block) / sampleRate;
        float loudness = envelope.at(t, gate);
        // Equals the loudness the next block starts with, so the ramps join without a step.
        float loudnessNext = envelope.at(t + static_cast<float>(kControlInterval) / sampleRate, gate);
        filter.tune(cutoff + cutoffFromEnvelope * loudness);
        float bend = 1.0f;
        if (vibratoCents > 0.0f && t > vibratoDelay) {
            bend = centsToRatio(vibratoCents * std::sin(2.0f * std::numbers::pi_v<float> * vibratoHertz * t));
        }
        // Bends the stored base frequency, not the last one set, so vibrato never accumulates into
        // drift.
        for (Partial& partial : partials) partial.oscillator.setFrequency(partial.frequency * bend);
        std::size_t end = std::min(count, block + kControlInterval);
        for (std::size_t i = block; i < end; ++i) {
            float sum = 0.0f;
            for (Partial& partial : partials) sum += partial.oscillator.next() * partial.weight;
            // Divides by the full interval even in a shorter last block, which keeps the slope of
            // the ramp right.
            float along = static_cast<float>(i - block) / static_cast<float>(kControlInterval);
            into.add(start + i, filter.process(sum) * (loudness + (loudnessNext - loudness) * along) * gain);
        }
    }
}

}  // namespace ss
