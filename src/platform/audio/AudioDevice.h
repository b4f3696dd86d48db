#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ss {

// The configurable state of one sound source. Defaults follow the usual game-engine source:
// a 2D source at full volume and pitch, logarithmic rolloff from 1 m, no attenuation past 500 m.
struct AudioSourceSettings {
    AudioClipPtr clip;
    float volume = 1.0f;         // 0..1
    float pitch = 1.0f;          // playback speed, 0..AudioDevice::kMaxPitch
    float dopplerLevel = 1.0f;   // 0..5
    float minDistance = 1.0f;    // metres of full volume
    float maxDistance = 500.0f;  // metres after which the volume no longer falls
    bool looping = false;
    bool muted = false;         // a muted source keeps playing silently
    bool spatial = false;       // 3D: positioned, rolled off and Doppler-shifted; 2D: heard as is
    bool enabled = true;        // a disabled source is silent and refuses to play
    bool ignoresPause = false;  // keeps playing through the engine-wide pause (menu sounds)
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
};

// The audio server, chosen once at start-up and kept for the whole run. It knows nothing of scene
// objects: callers create sources, drive them by id and move the listener each frame.
//
// Playback follows the usual engine conventions:
//  - play() starts the clip from the start time (0 unless set with setTime before), restarts a
//    playing source, and resumes a paused one;
//  - playOneShot() plays a clip once on top of whatever the source plays; any number overlap, each
//    at the source's volume times its own scale and at the source's pitch;
//  - pause() holds the clip and its one-shots where they are (isPlaying() turns false), unpause()
//    or play() go on from there; stop() ends everything and rewinds to 0;
//  - setPaused(true) halts every source except those that ignore the pause; they keep counting as
//    playing and go on where they were once the pause is lifted;
//  - changing the clip stops the clip that was playing; disabling a source stops it.
// Calls with an id that names no (or no longer a) source are ignored.
class AudioDevice {
public:
    static constexpr float kMaxPitch = 8.0f;
    static constexpr float kMaxDopplerLevel = 5.0f;

    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual std::string_view backendName() const = 0;

    AudioSourceId createSource();
    void destroySource(AudioSourceId id);
    bool contains(AudioSourceId id) const;
    std::size_t sourceCount() const { return sources_.size() - freeSlots_.size(); }

    // The settings of a source; the defaults for an unknown id.
    const AudioSourceSettings& settings(AudioSourceId id) const;

    void setClip(AudioSourceId id, AudioClipPtr clip);
    void setVolume(AudioSourceId id, float volume);
    void setPitch(AudioSourceId id, float pitch);
    void setDopplerLevel(AudioSourceId id, float level);
    void setMinDistance(AudioSourceId id, float metres);
    void setMaxDistance(AudioSourceId id, float metres);
    void setLooping(AudioSourceId id, bool looping);
    void setMuted(AudioSourceId id, bool muted);
    void setSpatial(AudioSourceId id, bool spatial);
    void setEnabled(AudioSourceId id, bool enabled);
    void setIgnoresPause(AudioSourceId id, bool ignores);
    void setPosition(AudioSourceId id, const glm::vec3& position);
    void setVelocity(AudioSourceId id, const glm::vec3& velocity);

    void play(AudioSourceId id);
    void playOneShot(AudioSourceId id, AudioClipPtr clip, float volumeScale = 1.0f);
    void pause(AudioSourceId id);
    void unpause(AudioSourceId id);
    void stop(AudioSourceId id);

    // True while the clip or a one-shot sounds or waits out the engine-wide pause; false when
    // stopped, finished, paused on its own, or disabled.
    bool isPlaying(AudioSourceId id) const;
    // True between pause() and unpause()/play()/stop(); the engine-wide pause does not count.
    bool isPaused(AudioSourceId id) const;
    std::size_t oneShotCount(AudioSourceId id) const;

    // Playhead of the clip in seconds. On a source that does not play, setTime sets where the
    // next play() starts.
    double time(AudioSourceId id) const;
    void setTime(AudioSourceId id, double seconds);

    // The clip's loudness as the listener hears it: volume, mute and distance rolloff.
    float audibleGain(AudioSourceId id) const;

    void setListener(const ListenerPose& pose);
    const ListenerPose& listener() const { return listener_; }

    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Once per frame: advances playheads (the virtual backend, by frameSeconds), retires finished
    // sounds and re-applies distance and Doppler effects for the current listener.
    void update(double frameSeconds);

    // How many times a voice has been handed a mix: the work a frame's changes cost.
    std::uint64_t remixCount() const { return remixCount_; }

protected:
    using VoiceHandle = std::uint32_t;

    // How one playing sound is to be heard right now.
    struct VoiceMix {
        float gain = 1.0f;
        float rate = 1.0f;  // pitch times Doppler shift
        bool looping = false;
        bool running = true;  // false while paused, by the source or the engine-wide pause
        bool spatial = false;
        glm::vec3 position{0.0f};
    };

    // When voices hear a change of their source. AtOnce: in the call that makes it, for a backend
    // whose voices are heard as the frame goes (OpenAL). BeforeUse: once, however many changes a
    // frame makes, right before the mix is next used (the listener moves, the device advances),
    // for a backend that only reads mixes to move playheads (the virtual device).
    enum class Remix { AtOnce, BeforeUse };

    explicit AudioDevice(Remix remix = Remix::AtOnce) : remix_(remix) {}

    // A backend plays voices: one per source's clip and one per one-shot. startVoice may refuse
    // (no free hardware voice); the sound is then dropped.
    virtual std::optional<VoiceHandle> startVoice(const AudioClipPtr& clip, double offsetSeconds,
                                                  const VoiceMix& mix) = 0;
    virtual void mixVoice(VoiceHandle voice, const VoiceMix& mix) = 0;
    virtual void seekVoice(VoiceHandle voice, double seconds) = 0;
    virtual double voiceTime(VoiceHandle voice) const = 0;
    virtual bool voiceEnded(VoiceHandle voice) const = 0;
    virtual void releaseVoice(VoiceHandle voice) = 0;
    virtual void advanceVoices(double seconds) = 0;
    virtual void listenerMoved(const ListenerPose&) {}

    // Backends release their voices in their own destructor, before their resources go.
    void releaseAllVoices();

    // The voices a source holds now, its clip's first and then its one-shots', each with the mix
    // it is meant to have: what a backend's self-report compares with.
    struct HeldVoice {
        VoiceHandle voice;
        VoiceMix mix;
    };
    std::vector<HeldVoice> heldVoices(AudioSourceId id) const;

private:
    struct OneShot {
        VoiceHandle voice;
        float volumeScale;
    };
    struct Source {
        std::uint32_t generation = 0;
        bool alive = false;
        AudioSourceSettings settings;
        std::optional<VoiceHandle> clipVoice;
        std::vector<OneShot> oneShots;
        bool pausedByCaller = false;
        bool mixStale = false;  // changed since its voices last heard it (Remix::BeforeUse)
        double startTime = 0.0;
    };

    Source* find(AudioSourceId id);
    const Source* find(AudioSourceId id) const;
    // Applies a change to a live source's settings and lets its voices hear it at once.
    template <typename Change>
    void change(AudioSourceId id, Change&& apply);

    VoiceMix mixFor(const Source& source, float volumeScale, bool looping) const;
    void remix(Source& source);
    void remixStaleSources();
    void stopClipVoice(Source& source);
    void stopAllVoices(Source& source);
    void retireEndedVoices(Source& source);
    bool hasVoices(const Source& source) const;

    std::vector<Source> sources_;
    std::vector<std::uint32_t> freeSlots_;
    ListenerPose listener_;
    bool paused_ = false;
    Remix remix_;
    bool anyMixStale_ = false;
    std::uint64_t remixCount_ = 0;
};

}  // namespace ss
