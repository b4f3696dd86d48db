#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace ss {

class AudioSource;
class Camera;
class CarController;
class Text;

// The engine note of a car: one looping clip, or four loops (low and high revs, throttle open
// and closed) cross-faded by revs and throttle; pitched by the revs of the car's CarController.
// The sources exist only while the main camera is within maxRolloffDistance, so far-away cars
// cost nothing; each time they are made again they start at a random point of their clips and
// the four-channel sound fades in. A gear-shift sound plays whenever the gear read-out changes.
//
// Clips not set with the car template are taken from the engine's resources by their names.
class CarAudio : public Behaviour<CarAudio> {
public:
    enum class EngineAudioOptions { Simple = 0, FourChannel = 1 };

    static constexpr std::string_view kGearTextName = "Gear Text";
    static constexpr std::string_view kLowAccelClipName = "Engine Low Accel";
    static constexpr std::string_view kLowDecelClipName = "Engine Low Decel";
    static constexpr std::string_view kHighAccelClipName = "Engine High Accel";
    static constexpr std::string_view kHighDecelClipName = "Engine High Decel";
    static constexpr std::string_view kShiftClipName = "Gear Shift";
    static constexpr float kFadeInPerSecond = 0.4f;  // the four-channel sound fades in over 2.5 s
    static constexpr float kSourceMinDistance = 5.0f;
    // Revs over which the high clips take over from the low ones.
    static constexpr float kHighBlendStart = 0.2f;
    static constexpr float kHighBlendEnd = 0.8f;

    EngineAudioOptions engineSoundStyle = EngineAudioOptions::FourChannel;
    Ref<AudioSource> shiftSource;
    AudioClipPtr lowAccelClip;
    AudioClipPtr lowDecelClip;
    AudioClipPtr highAccelClip;  // the only clip of the Simple sound
    AudioClipPtr highDecelClip;
    float pitchMultiplier = 1.0f;
    float lowPitchMin = 1.0f;  // at zero revs
    float lowPitchMax = 6.0f;  // at full revs, and the ceiling
    // The high loops are recorded four times as fast as the low ones: a quarter of the pitch
    // keeps the two in tune through the cross-fade.
    float highPitchMultiplier = 0.25f;
    float maxRolloffDistance = 500.0f;  // metres from the main camera; also each source's range
    float dopplerLevel = 1.0f;
    bool useDoppler = true;
    std::string gearCheck;  // the last gear text seen
    Ref<Text> gearText;     // found by name at creation when not set
    // The player's own setting (a sound panel's engine slider and mute): every loudness the
    // engine sets on its sources is scaled by it, and the sources made again keep it.
    float volumeScale = 1.0f;
    bool muted = false;

    // Pitches and loudness of the four loops for given revs and throttle, before the fade-in.
    struct EngineMix {
        float lowPitch = 0.0f;
        float highPitch = 0.0f;
        float lowAccel = 0.0f;
        float lowDecel = 0.0f;
        float highAccel = 0.0f;
        float highDecel = 0.0f;
    };
    EngineMix engineMix(float revs, float accelInput) const;
    // The pitch of the Simple sound's one loop.
    float simplePitch(float revs) const;

    bool soundStarted() const { return m_StartedSound; }
    float fadeInVolume() const { return fadeInVolume_; }

protected:
    void awake() override;
    void update() override;

private:
    void takeMissingClips();
    void StartSound();
    void StopSound();
    AudioSource& SetUpEngineAudioSource(const AudioClipPtr& clip);
    void playShiftOnGearChange();
    void fadeInStep(float frameTime);
    // Starts or stops the sound by the main camera's distance.
    void followCameraRange();
    const Camera* mainCamera();
    void applySimpleMix(float revs);
    void applyFourChannelMix(float revs, float accelInput);
    float engineDoppler() const { return useDoppler ? dopplerLevel : 0.0f; }
    static float lowPitchFor(float revs, float pitchMin, float pitchMax);

    Ref<AudioSource> m_LowAccel;
    Ref<AudioSource> m_LowDecel;
    Ref<AudioSource> m_HighAccel;
    Ref<AudioSource> m_HighDecel;
    Ref<AudioSource> sourceRef;  // the engine source made last
    Ref<CarController> m_CarController;
    Ref<Camera> mainCamera_;  // looked up again once it is gone, being destroyed, off or untagged
    bool m_StartedSound = false;
    bool fadeIn = false;
    float fadeInVolume_ = 0.0f;
};

}  // namespace ss
