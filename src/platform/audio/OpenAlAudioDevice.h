#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ss {

// Real sound output through OpenAL Soft. Every clip is uploaded once as a whole buffer (clips are
// short; music of a minute is a few megabytes) and shared by all voices that play it; voices come
// from a pool of OpenAL sources made on demand. Distance rolloff and Doppler are computed by
// AudioDevice, the same for every backend; OpenAL only pans, resamples and mixes.
class OpenAlAudioDevice final : public AudioDevice {
public:
    // Opens the named output, or the system's default one when the name is empty. Returns null
    // and says why in `failure` when no output can be opened.
    static std::unique_ptr<OpenAlAudioDevice> open(Log& log, const std::string& outputName, std::string& failure);

    ~OpenAlAudioDevice() override;

    std::string_view backendName() const override { return "openal"; }
    const std::string& outputName() const { return outputName_; }
    std::size_t voiceCapacity() const { return voiceCapacity_; }
    std::size_t uploadedClipCount() const { return buffers_.size(); }

    // What OpenAL itself holds for one voice of a source, beside what the device means it to be.
    struct VoiceReport {
        bool meantToSound = false;  // the device counts it as playing and not paused
        bool meantToHold = false;   // paused, by its source or the engine-wide pause, not run out
        float meantGain = 0.0f;
        ALint state = AL_INITIAL;
        ALfloat gain = 0.0f;
        ALint buffer = 0;

        // A voice the device says plays that OpenAL does not play as it should, or one it holds
        // that OpenAL goes on playing.
        bool disagrees() const;
    };
    // One report a voice of the source (its clip's first, then its one-shots'): for checks that the
    // game's sounds really play, on any output.
    std::vector<VoiceReport> voiceReports(AudioSourceId id) const;

private:
    struct Voice {
        ALuint source = 0;
        AudioClipPtr clip;
        double startOffset = 0.0;  // reported until OpenAL has started the source
        bool inUse = false;
        bool started = false;
    };
    struct UploadedClip {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    OpenAlAudioDevice(Log& log, ALCdevice* device, ALCcontext* context, std::string outputName);

    std::optional<VoiceHandle> startVoice(const AudioClipPtr& clip, double offsetSeconds, const VoiceMix& mix) override;
    void mixVoice(VoiceHandle voice, const VoiceMix& mix) override;
    void seekVoice(VoiceHandle voice, double seconds) override;
    double voiceTime(VoiceHandle voice) const override;
    bool voiceEnded(VoiceHandle voice) const override;
    void releaseVoice(VoiceHandle voice) override;
    void advanceVoices(double seconds) override;
    void listenerMoved(const ListenerPose& pose) override;

    std::optional<VoiceHandle> takeVoice();
    ALuint bufferFor(const AudioClipPtr& clip);
    void forgetDeletedClips();
    ALint sourceState(const Voice& voice) const;

    Log& log_;
    ALCdevice* device_;
    ALCcontext* context_;
    std::string outputName_;
    std::size_t voiceCapacity_;
    std::vector<Voice> voices_;
    std::vector<VoiceHandle> freeVoices_;
    std::unordered_map<const AudioClip*, UploadedClip> buffers_;
    bool warnedVoicesExhausted_ = false;
};

}  // namespace ss
