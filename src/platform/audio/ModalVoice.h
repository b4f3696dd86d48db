#pragma once

#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/SampleBuffer.h"

#include <vector>

namespace ss {

// One ringing frequency of a struck object.
struct ResonantMode {
    float frequency;  // hertz
    float decay;      // seconds to fall to a third
    float level;
};

// A struck object: a short burst of filtered noise (the strike) exciting a set of ringing modes
// (a barrel's hollow boom, a fence's clang). Optionally every mode bends down in pitch as it
// rings, as a heavy thud does.
struct ModalVoice {
    std::vector<ResonantMode> modes;
    float strikeLevel = 0.3f;
    float strikeDecay = 0.01f;     // seconds
    float strikeCutoff = 3000.0f;  // hertz, low-pass of the strike noise
    float pitchDrop = 0.0f;        // fraction by which the modes sink while they ring

    void render(SampleBuffer& into, double startSeconds, float velocity, NoiseGenerator& noise) const;
    float ringSeconds() const;
};

}  // namespace ss
