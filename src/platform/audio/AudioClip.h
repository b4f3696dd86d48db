#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ss {

// A named, immutable piece of PCM audio held in memory. Clips are shared (shared_ptr) between
// the sounds that play them and live as long as any of them, across scene changes.
// Samples are floats in -1..1, interleaved when there are two channels.
class AudioClip {
public:
    // Throws std::invalid_argument naming the clip when the sample rate is not positive, the
    // channel count is not 1 or 2, or the sample count is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    static std::shared_ptr<AudioClip> fromInt16(std::string name, int sampleRate, int channels,
                                                std::span<const std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    std::span<const float> samples() const { return samples_; }

    // Duration in seconds at pitch 1.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ss
