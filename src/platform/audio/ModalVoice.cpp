/*
 * Renders a struck object by summing a decaying burst of low-passed noise and one fading sine per
 * mode, then adds the result to the buffer. The length follows the slowest decay, so the longest
 * mode rings out. Filter, decays and oscillators are built anew for each call, so only the noise
 * generator carries over from one strike to the next.
 */
#include "platform/audio/ModalVoice.h"

#include "platform/audio/Decay.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"

#include <algorithm>

namespace ss {

namespace {
constexpr float kDecaysHeard = 5.0f;
}  // namespace

float ModalVoice::ringSeconds() const {
    // Starting from the strike keeps its noise whole when there are no modes or only shorter ones.
    float longest = strikeDecay;
    for (const ResonantMode& mode : modes) longest = std::max(longest, mode.decay);
    return kDecaysHeard * longest;
}

void ModalVoice::render(SampleBuffer& into, double startSeconds, float velocity, NoiseGenerator& noise) const {
    const float sampleRate = static_cast<float>(into.sampleRate());
    const std::size_t start = into.indexAt(startSeconds);
    const auto count = static_cast<std::size_t>(ringSeconds() * sampleRate);
    OnePoleFilter strikeTone(sampleRate, strikeCutoff);
    Decay strike(strikeDecay, sampleRate, strikeLevel);
    struct Ringing {
        Oscillator oscillator;
        Decay fade;
        float frequency;
        float level;
    };
    std::vector<Ringing> ringing;
    for (const ResonantMode& mode : modes) {
        ringing.push_back(Ringing{Oscillator(Oscillator::Waveform::Sine, sampleRate, mode.frequency),
                                  Decay(mode.decay, sampleRate), mode.frequency, mode.level});
    }
    for (std::size_t i = 0; i < count; ++i) {
        float sample = strikeTone.lowPass(noise.white()) * strike.next();
        for (Ringing& mode : ringing) {
            // The pitch sinks in step with the loudness: by pitchDrop once the mode has died away.
            float fade = mode.fade.next();
            // With pitchDrop 0.1 a 200 Hz mode starts at 200, is at 190 when half faded and nears
            // 180.
            if (pitchDrop > 0.0f) mode.oscillator.setFrequency(mode.frequency * (1.0f - pitchDrop * (1.0f - fade)));
            sample += mode.oscillator.next() * fade * mode.level;
        }
        into.add(start + i, sample * velocity);
    }
}

}  // namespace ss
