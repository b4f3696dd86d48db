#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/MotionTracker.h"
#include "platform/core/Component.h"

namespace ss {

// A sound source on a scene object: the component through which scene code plays clips.
// Each live component owns one source of the engine's AudioDevice, made when the component
// wakes and freed when it is destroyed (with its object or its scene); a copy made from a
// template or another object gets a source of its own. Until then the settings are kept
// here and handed to the device at wake-up.
//
// The source follows its object: AudioSystem gives the device its world position and velocity
// after every frame. Switching the component or its object off stops the sound and refuses
// play() until it is on again; switching it on plays the clip when playOnAwake is set.
// Operations on a source that is not awake yet (an inactive object, a template) do nothing.
class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    // Copies the configuration only; the copy makes its own device source when it wakes.
    AudioSource(const AudioSource& original);

    // Settings. Once awake they read back as the device holds them, i.e. within its limits
    // (volume 0..1, pitch 0..AudioDevice::kMaxPitch, Doppler level 0..kMaxDopplerLevel).
    const AudioClipPtr& clip() const { return current().clip; }
    void setClip(AudioClipPtr clip);  // stops the clip that was playing
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool loop() const { return current().looping; }
    void setLoop(bool loop);
    float volume() const { return current().volume; }
    void setVolume(float volume);
    float pitch() const { return current().pitch; }
    void setPitch(float pitch);
    bool mute() const { return current().muted; }
    void setMute(bool mute);  // a muted source keeps playing silently
    float dopplerLevel() const { return current().dopplerLevel; }
    void setDopplerLevel(float level);
    float minDistance() const { return current().minDistance; }
    void setMinDistance(float metres);
    float maxDistance() const { return current().maxDistance; }
    void setMaxDistance(float metres);
    // 0 heard as is (music, menus), 1 positioned in the world; the device knows only the two,
    // so values from 0.5 up count as positioned.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    // Keeps playing through the engine-wide pause (AudioSystem::setPaused).
    bool ignoreListenerPause() const { return current().ignoresPause; }
    void setIgnoreListenerPause(bool ignore);
    // There is no effect chain to bypass; the flag is kept for the scenes that set it.
    bool bypassEffects() const { return bypassEffects_; }
    void setBypassEffects(bool bypass) { bypassEffects_ = bypass; }
    // The clip's playhead in seconds; on a source that does not play, where the next play()
    // starts.
    double time() const;
    void setTime(double seconds);

    // Playback, as AudioDevice describes it: play() (re)starts the clip or resumes it after
    // pause(); playOneShot() overlaps the clip and other one-shots; stop() ends everything.
    void play();
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    void pause();
    void unPause();
    void stop();
    // True while the clip or a one-shot sounds, also while the engine-wide pause holds it.
    bool isPlaying() const;

    // The device source, empty before wake-up and after destruction.
    AudioSourceId deviceSource() const { return id_; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;

    void joinSystems() override;
    void leaveSystems() override;

    AudioDevice& device() const;
    const AudioSourceSettings& current() const;
    // Stores a setting before wake-up, or hands it to the device afterwards.
    template <typename Value, typename Argument>
    void configure(Value AudioSourceSettings::*field, Argument value, void (AudioDevice::*apply)(AudioSourceId, Value));
    void applySettings();
    // AudioSystem, after each frame: the device hears the source where its object is now.
    void followObject(AudioDevice& device, float seconds);

    AudioSourceSettings settings_;  // until wake-up; the device holds them afterwards
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    bool bypassEffects_ = false;
    double startTime_ = 0.0;  // set before wake-up, applied with the clip
    // Not copied: each component has its own device source and motion.
    AudioSourceId id_;
    MotionTracker motion_;
};

}  // namespace ss
