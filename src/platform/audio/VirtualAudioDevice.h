#pragma once

#include "platform/audio/AudioDevice.h"

#include <vector>

namespace ss {

// The silent backend of headless runs and of machines without sound output. Its playheads move
// only by the time handed to update(), scaled by each voice's pitch and Doppler shift, so whether
// a sound still plays, where a loop is and when music ends are exact and repeatable.
class VirtualAudioDevice final : public AudioDevice {
public:
    VirtualAudioDevice() : AudioDevice(Remix::BeforeUse) {}
    ~VirtualAudioDevice() override;

    std::string_view backendName() const override { return "virtual"; }

private:
    struct Voice {
        AudioClipPtr clip;
        double playhead = 0.0;
        VoiceMix mix;
        bool inUse = false;
        bool ended = false;
    };

    std::optional<VoiceHandle> startVoice(const AudioClipPtr& clip, double offsetSeconds, const VoiceMix& mix) override;
    void mixVoice(VoiceHandle voice, const VoiceMix& mix) override;
    void seekVoice(VoiceHandle voice, double seconds) override;
    double voiceTime(VoiceHandle voice) const override;
    bool voiceEnded(VoiceHandle voice) const override;
    void releaseVoice(VoiceHandle voice) override;
    void advanceVoices(double seconds) override;

    static void advance(Voice& voice, double seconds);

    std::vector<Voice> voices_;
    std::vector<VoiceHandle> freeVoices_;
};

}  // namespace ss
