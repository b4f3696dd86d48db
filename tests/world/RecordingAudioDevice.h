#pragma once

#include "platform/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace ss::testing {

// A silent device that notes the name of every clip it is asked to sound, the source's own clip
// and one-shots alike, so a test can tell which sound a zone played. Its voices never end.
class RecordingAudioDevice final : public AudioDevice {
public:
    ~RecordingAudioDevice() override { releaseAllVoices(); }

    std::string_view backendName() const override { return "recording"; }
    std::vector<std::string> started;

private:
    std::optional<VoiceHandle> startVoice(const AudioClipPtr& clip, double, const VoiceMix&) override {
        started.push_back(clip->name());
        return static_cast<VoiceHandle>(started.size());
    }
    void mixVoice(VoiceHandle, const VoiceMix&) override {}
    void seekVoice(VoiceHandle, double) override {}
    double voiceTime(VoiceHandle) const override { return 0.0; }
    bool voiceEnded(VoiceHandle) const override { return false; }
    void releaseVoice(VoiceHandle) override {}
    void advanceVoices(double) override {}
};

}  // namespace ss::testing
