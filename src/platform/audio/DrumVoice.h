#pragma once

#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/SampleBuffer.h"

namespace ss {

// Synthesized drums: a kick (a sine whose pitch drops fast), a snare (a short tone under a burst
// of band-passed noise) and a hi-hat (high-passed noise).
struct DrumVoice {
    enum class Kind { Kick, Snare, HiHat };

    Kind kind = Kind::Kick;
    float tone = 50.0f;  // hertz: the kick's settled pitch, the snare's body, the hi-hat's high-pass
    float decay = 0.3f;  // seconds for the hit to fall to a third of its loudness
    float level = 1.0f;

    void render(SampleBuffer& into, double startSeconds, float velocity, NoiseGenerator& noise) const;

private:
    void renderKick(SampleBuffer& into, std::size_t start, float gain, NoiseGenerator& noise) const;
    void renderSnare(SampleBuffer& into, std::size_t start, float gain, NoiseGenerator& noise) const;
    void renderHiHat(SampleBuffer& into, std::size_t start, float gain, NoiseGenerator& noise) const;
    std::size_t lengthInSamples(const SampleBuffer& into) const;
};

}  // namespace ss
