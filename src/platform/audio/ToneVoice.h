#pragma once

#include "platform/audio/Envelope.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SampleBuffer.h"

#include <initializer_list>
#include <span>

namespace ss {

// A subtractive synthesizer voice: oscillators (optionally several detuned copies and a sub
// octave) through a low-pass filter whose cut-off follows the loudness envelope. Describes an
// instrument; render() plays one note or chord of it into a buffer.
struct ToneVoice {
    Oscillator::Waveform waveform = Oscillator::Waveform::Saw;
    int unison = 1;            // detuned copies of every note
    float detuneCents = 0.0f;  // spread between the outermost copies
    float subLevel = 0.0f;     // a sine one octave below, relative to the main oscillators
    Envelope envelope;
    float cutoff = 4000.0f;           // low-pass cut-off at silence, hertz
    float cutoffFromEnvelope = 0.0f;  // hertz added at full envelope
    float resonance = 0.7071f;
    float vibratoHertz = 0.0f;
    float vibratoCents = 0.0f;
    float vibratoDelay = 0.0f;  // seconds before vibrato sets in
    float level = 1.0f;

    static float noteFrequency(float midiNote);

    // All frequencies of a chord share the envelope and the filter.
    void render(SampleBuffer& into, double startSeconds, std::span<const float> frequencies, float gate,
                float velocity = 1.0f) const;
    void render(SampleBuffer& into, double startSeconds, float frequency, float gate, float velocity = 1.0f) const {
        render(into, startSeconds, std::span<const float>(&frequency, 1), gate, velocity);
    }
};

}  // namespace ss
