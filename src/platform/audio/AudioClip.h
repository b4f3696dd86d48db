#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace ss {

// A named, immutable piece of PCM audio held in memory. Clips are shared (shared_ptr) between
// the sounds that play them and live as long as any of them, across scene changes.
// Samples are floats in -1..1, interleaved when there are two channels.
//
// A clip may be made from a recipe instead of samples: its length is known at once and the
// samples are synthesized the first time something asks for them (a device that plays sound
// aloud), so a device that only keeps playheads (headless) never pays for them.
class AudioClip {
public:
    using Synthesis = std::function<std::vector<float>()>;

    // Throws std::invalid_argument naming the clip when the sample rate is not positive, the
    // channel count is not 1 or 2, or the sample count is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A clip of `frames` frames made by `synthesize` on first use; samples() throws
    // std::logic_error naming the clip when the recipe makes another number of samples.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, Synthesis synthesize);

    static std::shared_ptr<AudioClip> fromInt16(std::string name, int sampleRate, int channels,
                                                std::span<const std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }
    // Synthesizes a clip made from a recipe on the first call.
    std::span<const float> samples() const;
    // False until a clip made from a recipe has been asked for its samples.
    bool synthesized() const { return synthesized_.load(std::memory_order_acquire); }

    // Duration in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }

private:
    void synthesize() const;

    std::string name_;
    int sampleRate_;
    int channels_;
    std::size_t frames_;
    mutable Synthesis recipe_;  // dropped once it has run
    mutable std::once_flag synthesis_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> synthesized_{true};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ss
