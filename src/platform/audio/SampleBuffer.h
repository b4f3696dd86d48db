#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ss {

// A mono buffer that synthesized sounds are rendered and mixed into before they become a clip.
class SampleBuffer {
public:
    SampleBuffer(int sampleRate, double seconds);
    // The samples a buffer of that many seconds holds, rounded to the nearest sample.
    static std::size_t framesFor(int sampleRate, double seconds);

    int sampleRate() const { return sampleRate_; }
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    // The sample index at a time, rounded to the nearest sample.
    std::size_t indexAt(double seconds) const;

    float operator[](std::size_t index) const { return samples_[index]; }
    std::span<float> samples() { return samples_; }
    std::span<const float> samples() const { return samples_; }

    // Adds to one sample; past the end it is dropped, so voices need not know the buffer's length.
    void add(std::size_t index, float value) {
        if (index < samples_.size()) samples_[index] += value;
    }
    void mix(const SampleBuffer& other, double atSeconds, float gain = 1.0f);
    void scale(float gain);

    float peak() const;
    // Scales to the given peak; a silent buffer stays silent.
    void normalize(float peak);
    void fadeIn(double seconds);
    void fadeOut(double seconds);

    // Makes the first loopSeconds loop without a click: the part rendered beyond the loop is
    // cross-faded into its start and then cut off, so the last sample runs on into the first.
    // Render at least a few dozen milliseconds past the loop for this.
    void makeSeamlessLoop(double loopSeconds);

    std::shared_ptr<AudioClip> toClip(std::string name) const;

private:
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace ss
