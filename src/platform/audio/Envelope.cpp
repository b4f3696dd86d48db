/*
 * Computes a note's loudness straight from the time, with no stored state, so times may be asked
 * for in any order.
 */
#include "platform/audio/Envelope.h"

#include <cmath>

namespace ss {

float Envelope::held(float seconds) const {
    if (seconds < attack) return seconds / attack;
    if (decay <= 0.0f) return sustain;
    return sustain + (1.0f - sustain) * std::exp(-(seconds - attack) / decay);
}

float Envelope::at(float seconds, float gate) const {
    if (seconds < 0.0f) return 0.0f;
    if (seconds < gate) return held(seconds);
    if (release <= 0.0f) return 0.0f;
    float fade = (seconds - gate) / release;
    if (fade >= 1.0f) return 0.0f;
    // Fades from the level reached at the gate, even mid-attack; halfway through the release a
    // quarter of it is left.
    return held(gate) * (1.0f - fade) * (1.0f - fade);
}

}  // namespace ss
