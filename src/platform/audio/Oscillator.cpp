/*
 * Sets up pitch and phase; next() in the header makes the samples.
 */
#include "platform/audio/Oscillator.h"

namespace ss {

Oscillator::Oscillator(Waveform waveform, float sampleRate, float frequency)
    : waveform_(waveform), sampleRate_(sampleRate) {
    setFrequency(frequency);
}

// Wraps into one cycle, negatives included: -0.25 becomes 0.75.
void Oscillator::setPhase(float cycles) { phase_ = cycles - std::floor(cycles); }

}  // namespace ss
