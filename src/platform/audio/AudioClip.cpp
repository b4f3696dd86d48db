#include "platform/audio/AudioClip.h"

#include <fmt/format.h>

#include <stdexcept>

namespace ss {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (sampleRate_ <= 0) {
        throw std::invalid_argument(
            fmt::format("audio clip \"{}\": sample rate {} is not positive", name_, sampleRate_));
    }
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument(
            fmt::format("audio clip \"{}\": {} channels given, only mono and stereo are supported", name_, channels_));
    }
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument(fmt::format("audio clip \"{}\": {} samples do not make whole {}-channel frames",
                                                name_, samples_.size(), channels_));
    }
}

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string name, int sampleRate, int channels,
                                                std::span<const std::int16_t> samples) {
    std::vector<float> converted;
    converted.reserve(samples.size());
    for (std::int16_t sample : samples) converted.push_back(static_cast<float>(sample) / 32768.0f);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(converted));
}

}  // namespace ss
