#include "vehicle/WheelEffects.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"

namespace ss {

void WheelEffects::awake() {
    findSmokeEmitter();
    m_WheelCollider = getComponent<WheelCollider>();
    m_AudioSource = getComponent<AudioSource>();
    takeMissingSkidClip();
    playingAudio_ = false;
    findDetachedParent();
}

void WheelEffects::findSmokeEmitter() {
    // A template may name its emitter; otherwise the car's first one is the tyre smoke.
    if (!skidParticles) skidParticles = transform().root().gameObject().getComponentInChildren<ParticleSystem>();
    if (!skidParticles) {
        engine().log().warning(" no particle system found on car to generate smoke particles");
        return;
    }
    // It emits only when a tyre slips.
    skidParticles->stop();
}

void WheelEffects::takeMissingSkidClip() {
    if (!m_AudioSource || m_AudioSource->clip()) return;
    m_AudioSource->setClip(engine().resources().find<const AudioClip>(kSkidClipName));
    m_AudioSource->setLoop(true);  // squeals until the slip ends
}

void WheelEffects::findDetachedParent() {
    if (skidTrailsDetachedParent) return;
    Scene& scene = gameObject().scene();
    GameObject* shared = scene.find(kDetachedParentName);
    skidTrailsDetachedParent = shared ? shared : &scene.createObject(std::string(kDetachedParentName));
}

Vec3 WheelEffects::contactPatch() const {
    if (!m_WheelCollider) return transform().position();
    // The object is the top of the suspension; the tyre touches the road below the wheel's centre.
    Vec3 centre;
    Quat rotation;
    m_WheelCollider->getWorldPose(centre, rotation);
    return centre - transform().up() * m_WheelCollider->radius;
}

Vec3 WheelEffects::localContactPatch() const { return transform().inverseTransformPoint(contactPatch()); }

void WheelEffects::EmitTyreSmoke() {
    if (skidParticles) {
        skidParticles->transform().setPosition(contactPatch());
        skidParticles->emit(1);
    }
    if (!skidding_) {
        StartSkidTrail();
    } else if (m_SkidTrail) {
        // The mark follows the contact patch as the suspension works.
        m_SkidTrail->transform().setLocalPosition(localContactPatch());
    }
}

void WheelEffects::StartSkidTrail() {
    if (!skidTrailPrefab) return;
    GameObject& mark = gameObject().scene().instantiate(*skidTrailPrefab, &transform());
    mark.transform().setLocalPosition(localContactPatch());
    mark.transform().setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));  // lying flat on the road
    m_SkidTrail = mark;
    skidding_ = true;
}

void WheelEffects::EndSkidTrail() {
    if (!skidding_) return;
    skidding_ = false;
    if (!m_SkidTrail) return;
    findDetachedParent();
    // Handed over in place, so the mark stays where it was drawn.
    m_SkidTrail->transform().setParent(&skidTrailsDetachedParent->transform(), true);
    engine().destroy(*m_SkidTrail, kDetachedLifetime);
    m_SkidTrail.reset();
}

void WheelEffects::PlayAudio() {
    if (!m_AudioSource || !m_AudioSource->isActiveAndEnabled()) return;
    m_AudioSource->play();
    playingAudio_ = true;
}

void WheelEffects::StopAudio() {
    if (m_AudioSource) m_AudioSource->stop();
    playingAudio_ = false;
}

}  // namespace ss
