/*
 * Derives the share of the gap to the input that lowPass() closes per sample.
 */
#include "platform/audio/OnePoleFilter.h"

#include <cmath>
#include <numbers>

namespace ss {

OnePoleFilter::OnePoleFilter(float sampleRate, float cutoff) : sampleRate_(sampleRate) { tune(cutoff); }

void OnePoleFilter::tune(float cutoff) {
    // 3000 Hz at a rate of 48000 gives about 0.32; a cut-off of 0 gives 0 and freezes the state.
    coefficient_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / sampleRate_);
}

}  // namespace ss
