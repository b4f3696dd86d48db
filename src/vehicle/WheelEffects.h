#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace ss {

class AudioSource;
class GameObject;
class ParticleSystem;
class WheelCollider;

// Tyre smoke, skid marks and the skid sound of one wheel. It sits on the wheel's own object
// (next to its WheelCollider and the AudioSource that plays the skid loop); the car's controller
// drives it from its wheel-spin check every physics step.
//
// A skid mark is a copy of `skidTrailPrefab` (a SkidTrail with a TrailRenderer) that rides
// under the wheel at its contact patch while the tyre slips. When the slip ends it is handed to
// the scene's "Skid Trails - Detached" object, stays where it was drawn and is destroyed after
// at most kDetachedLifetime seconds.
class WheelEffects : public Behaviour<WheelEffects> {
public:
    static constexpr std::string_view kDetachedParentName = "Skid Trails - Detached";
    static constexpr float kDetachedLifetime = 10.0f;               // seconds a finished mark stays at most
    static constexpr std::string_view kSkidClipName = "Tyre Skid";  // when the wheel's source has none

    // Set with the car template.
    Ref<GameObject> skidTrailPrefab;
    // The first particle system under the car's root, found at creation (shared by the wheels).
    Ref<ParticleSystem> skidParticles;

    // A skid mark is attached to this wheel.
    bool skidding() const { return skidding_; }
    // The skid sound is playing.
    bool PlayingAudio() const { return playingAudio_; }

    // One puff of smoke at the contact patch, and a skid mark if none is being laid.
    void EmitTyreSmoke();
    // The skid sound, unless the wheel's source is switched off.
    void PlayAudio();
    void StopAudio();
    // Leaves the current skid mark on the road; the next skid starts a new one.
    void EndSkidTrail();

protected:
    void awake() override;

private:
    void findSmokeEmitter();
    void takeMissingSkidClip();
    void findDetachedParent();
    void StartSkidTrail();
    // Where the tyre touches the road, in the wheel object's own space and in the world.
    Vec3 localContactPatch() const;
    Vec3 contactPatch() const;

    Ref<AudioSource> m_AudioSource;
    Ref<GameObject> m_SkidTrail;
    Ref<WheelCollider> m_WheelCollider;
    Ref<GameObject> skidTrailsDetachedParent;
    bool skidding_ = false;
    bool playingAudio_ = false;
};

}  // namespace ss
