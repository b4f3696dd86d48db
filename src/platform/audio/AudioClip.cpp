/*
 * Holds PCM audio that is either given as samples or made by a recipe on the first samples() call.
 * Both constructors check the format and fix the frame count up front, so length() works before
 * synthesis. The recipe's output must match that count, or samples() throws.
 */
#include "platform/audio/AudioClip.h"

#include <fmt/format.h>

#include <stdexcept>

namespace ss {

namespace {

void requireFormat(const std::string& name, int sampleRate, int channels) {
    if (sampleRate <= 0) {
        throw std::invalid_argument(fmt::format("audio clip \"{}\": sample rate {} is not positive", name, sampleRate));
    }
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument(
            fmt::format("audio clip \"{}\": {} channels given, only mono and stereo are supported", name, channels));
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    // Must come before the modulo and the division below, which a channel count of 0 would break.
    requireFormat(name_, sampleRate_, channels_);
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument(fmt::format("audio clip \"{}\": {} samples do not make whole {}-channel frames",
                                                name_, samples_.size(), channels_));
    }
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, Synthesis synthesize)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      recipe_(std::move(synthesize)),
      synthesized_(false) {
    requireFormat(name_, sampleRate_, channels_);
}

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string name, int sampleRate, int channels,
                                                std::span<const std::int16_t> samples) {
    std::vector<float> converted;
    converted.reserve(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (std::int16_t sample : samples) converted.push_back(static_cast<float>(sample) / 32768.0f);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(converted));
}

std::span<const float> AudioClip::samples() const {
    if (!synthesized()) synthesize();
    return samples_;
}

void AudioClip::synthesize() const {
    // Concurrent first callers wait here for one synthesis. If the recipe throws or makes the
    // wrong number of samples, the flag stays unset and the next call tries again.
    std::call_once(synthesis_, [this] {
        std::vector<float> made = recipe_();
        const std::size_t expected = frames_ * static_cast<std::size_t>(channels_);
        if (made.size() != expected) {
            throw std::logic_error(fmt::format("audio clip \"{}\": its recipe made {} samples where {} were promised",
                                               name_, made.size(), expected));
        }
        samples_ = std::move(made);
        recipe_ = nullptr;
        // Stored last, with release order: a thread that reads true through synthesized() also
        // sees the filled samples_.
        synthesized_.store(true, std::memory_order_release);
    });
}

}  // namespace ss
