/*
 * Renders and edits mono sound in place on one vector of samples. Times in seconds become sample
 * counts through framesFor(), so lengths, mix positions, fades and loop points round alike.
 * toClip() passes on the samples without changing the buffer.
 */
#include "platform/audio/SampleBuffer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ss {

SampleBuffer::SampleBuffer(int sampleRate, double seconds)
    : sampleRate_(sampleRate), samples_(framesFor(sampleRate, seconds)) {}

std::size_t SampleBuffer::framesFor(int sampleRate, double seconds) {
    // Negative times count as zero; 0.5 s at 44100 Hz gives 22050.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * sampleRate));
}

std::size_t SampleBuffer::indexAt(double seconds) const { return framesFor(sampleRate_, seconds); }

void SampleBuffer::mix(const SampleBuffer& other, double atSeconds, float gain) {
    std::size_t start = indexAt(atSeconds);
    // Samples are paired one to one without resampling, so both buffers need the same sample rate
    // to keep pitch and length.
    for (std::size_t i = 0; i < other.size(); ++i) add(start + i, other[i] * gain);
}

void SampleBuffer::scale(float gain) {
    for (float& sample : samples_) sample *= gain;
}

float SampleBuffer::peak() const {
    float highest = 0.0f;
    for (float sample : samples_) highest = std::max(highest, std::fabs(sample));
    return highest;
}

void SampleBuffer::normalize(float peakLevel) {
    float current = peak();
    if (current > 0.0f) scale(peakLevel / current);
}

void SampleBuffer::fadeIn(double seconds) {
    std::size_t count = std::min(indexAt(seconds), samples_.size());
    for (std::size_t i = 0; i < count; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(count);
}

void SampleBuffer::fadeOut(double seconds) {
    std::size_t count = std::min(indexAt(seconds), samples_.size());
    std::size_t first = samples_.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        // The mirror of fadeIn(): a count of 4 gives 0.75, 0.5, 0.25, 0, so the last sample is
        // exactly silent.
        samples_[first + i] *= static_cast<float>(count - i - 1) / static_cast<float>(count);
    }
}

void SampleBuffer::makeSeamlessLoop(double loopSeconds) {
    std::size_t loop = indexAt(loopSeconds);
    if (loop == 0 || loop >= samples_.size()) {
        throw std::logic_error(fmt::format("a {:.3f} s loop needs sound rendered past its end, but only {:.3f} s were",
                                           loopSeconds, seconds()));
    }
    // Capping the fade at the loop length keeps writes inside the loop, so the tail is read
    // unaltered: 2.1 s rendered for a 2 s loop fades over 0.1 s.
    std::size_t fade = std::min(samples_.size() - loop, loop);
    for (std::size_t i = 0; i < fade; ++i) {
        float in = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 this is purely samples_[loop], the sample rendered right after the loop's last
        // one, which is what hides the wrap.
        samples_[i] = samples_[i] * in + samples_[loop + i] * (1.0f - in);
    }
    samples_.resize(loop);
}

std::shared_ptr<AudioClip> SampleBuffer::toClip(std::string name) const {
    return std::make_shared<AudioClip>(std::move(name), sampleRate_, 1, samples_);
}

}  // namespace ss
