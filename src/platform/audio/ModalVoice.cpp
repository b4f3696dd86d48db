#include "platform/audio/ModalVoice.h"

#include "platform/audio/OnePoleFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ss {

namespace {
constexpr float kDecaysHeard = 5.0f;
}  // namespace

float ModalVoice::ringSeconds() const {
    float longest = strikeDecay;
    for (const ResonantMode& mode : modes) longest = std::max(longest, mode.decay);
    return kDecaysHeard * longest;
}

void ModalVoice::render(SampleBuffer& into, double startSeconds, float velocity, NoiseGenerator& noise) const {
    const float sampleRate = static_cast<float>(into.sampleRate());
    const std::size_t start = into.indexAt(startSeconds);
    const auto count = static_cast<std::size_t>(ringSeconds() * sampleRate);
    OnePoleFilter strikeTone(sampleRate, strikeCutoff);
    std::vector<float> phases(modes.size(), 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / sampleRate;
        float sample = strikeTone.lowPass(noise.white()) * strikeLevel * std::exp(-t / strikeDecay);
        for (std::size_t m = 0; m < modes.size(); ++m) {
            const ResonantMode& mode = modes[m];
            float sink = 1.0f - pitchDrop * (1.0f - std::exp(-t / mode.decay));
            phases[m] += mode.frequency * sink / sampleRate;
            phases[m] -= std::floor(phases[m]);
            sample += std::sin(2.0f * std::numbers::pi_v<float> * phases[m]) * mode.level * std::exp(-t / mode.decay);
        }
        into.add(start + i, sample * velocity);
    }
}

}  // namespace ss
