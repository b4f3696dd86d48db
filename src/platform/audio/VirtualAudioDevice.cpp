/*
 * Simulates playback by arithmetic alone: a voice is a playhead in seconds that advance() moves by
 * elapsed time times rate. Handles are indices into voices_, so slots are reset and listed in
 * freeVoices_ for reuse, never erased.
 */
#include "platform/audio/VirtualAudioDevice.h"

#include <cmath>

namespace ss {

namespace {
// Frame times such as 1/60 do not add up exactly; a playhead this close to the end has reached it.
constexpr double kEndTolerance = 1e-9;
}  // namespace

// Done here because this class's overrides and vectors are gone once the base destructor runs.
VirtualAudioDevice::~VirtualAudioDevice() { releaseAllVoices(); }

std::optional<AudioDevice::VoiceHandle> VirtualAudioDevice::startVoice(const AudioClipPtr& clip, double offsetSeconds,
                                                                       const VoiceMix& mix) {
    VoiceHandle handle;
    if (!freeVoices_.empty()) {
        handle = freeVoices_.back();
        freeVoices_.pop_back();
    } else {
        handle = static_cast<VoiceHandle>(voices_.size());
        voices_.emplace_back();
    }
    voices_[handle] = Voice{clip, offsetSeconds, mix, true, false};
    return handle;
}

void VirtualAudioDevice::mixVoice(VoiceHandle voice, const VoiceMix& mix) { voices_[voice].mix = mix; }

void VirtualAudioDevice::seekVoice(VoiceHandle voice, double seconds) { voices_[voice].playhead = seconds; }

double VirtualAudioDevice::voiceTime(VoiceHandle voice) const { return voices_[voice].playhead; }

bool VirtualAudioDevice::voiceEnded(VoiceHandle voice) const { return voices_[voice].ended; }

void VirtualAudioDevice::releaseVoice(VoiceHandle voice) {
    // Resetting drops the clip pointer and clears inUse, which keeps advanceVoices() from reaching
    // the empty clip.
    voices_[voice] = Voice{};
    freeVoices_.push_back(voice);
}

void VirtualAudioDevice::advanceVoices(double seconds) {
    for (Voice& voice : voices_) {
        if (voice.inUse && !voice.ended && voice.mix.running) advance(voice, seconds);
    }
}

void VirtualAudioDevice::advance(Voice& voice, double seconds) {
    double length = voice.clip->length();
    voice.playhead += seconds * voice.mix.rate;
    if (voice.playhead < length - kEndTolerance) return;
    // A looping clip of zero length ends like a one-shot, as fmod by zero would give NaN.
    if (voice.mix.looping && length > 0.0) {
        // Keeps the overshoot: in a 2 s loop, 2.2 becomes 0.2. A playhead just short of the end
        // passes through unchanged, so the next line wraps it to 0.
        voice.playhead = std::fmod(voice.playhead, length);
        if (voice.playhead > length - kEndTolerance) voice.playhead = 0.0;
    } else {
        voice.playhead = length;
        voice.ended = true;
    }
}

}  // namespace ss
