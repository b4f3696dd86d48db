/*
 * Plays a car's engine and gear-shift sounds. Each frame it checks the gear label, advances the
 * fade-in, then starts or stops the engine sources as the main camera enters or leaves
 * maxRolloffDistance. Only while they run are pitch and volume set from the car's revs and, with
 * four channels, its accelerator input. StartSound creates the sources and StopSound destroys
 * them, so the references to them are empty out of range.
 */
#include "vehicle/CarAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

// Eases a blend weight so the cross-fade keeps its loudness through the middle.
float shaped(float weight) { return 1.0f - (1.0f - weight) * (1.0f - weight); }

// A t above 1 runs past `to`: from 1 to 6 with t = 1.2 gives 7.
float unclampedLerp(float from, float to, float t) { return (1.0f - t) * from + t * to; }

// What Camera::main asks of the camera it picks, short of being the first such in the scene.
bool qualifiesAsMainCamera(const Camera& camera) {
    const GameObject& object = camera.gameObject();
    return camera.isActiveAndEnabled() && !camera.destroyPending() && !object.destroyPending() &&
           object.compareTag(Camera::kMainCameraTag);
}

}  // namespace

void CarAudio::awake() {
    if (!gearText) {
        // A label set beforehand is kept; the search by name is only the fallback. Without a label
        // no shift sound plays.
        if (GameObject* label = gameObject().scene().find(kGearTextName)) gearText = label->getComponent<Text>();
    }
    fadeIn = false;
    takeMissingClips();
}

void CarAudio::takeMissingClips() {
    const Resources& resources = engine().resources();
    auto fill = [&](AudioClipPtr& clip, std::string_view name) {
        // Only empty slots are filled, so clips assigned in the scene win over the named
        // resources.
        if (!clip) clip = resources.find<const AudioClip>(name);
    };
    fill(lowAccelClip, kLowAccelClipName);
    fill(lowDecelClip, kLowDecelClipName);
    fill(highAccelClip, kHighAccelClipName);
    fill(highDecelClip, kHighDecelClipName);
    if (shiftSource && !shiftSource->clip()) shiftSource->setClip(resources.find<const AudioClip>(kShiftClipName));
}

// Only the upper end is capped: with limits 1 and 6, revs of 0.5 give 3.5 and revs of 1.2 give 6
// instead of 7, while negative revs fall below pitchMin.
float CarAudio::lowPitchFor(float revs, float pitchMin, float pitchMax) {
    return std::min(pitchMax, unclampedLerp(pitchMin, pitchMax, revs));
}

float CarAudio::simplePitch(float revs) const {
    return lowPitchFor(revs, lowPitchMin, lowPitchMax) * pitchMultiplier * highPitchMultiplier;
}

CarAudio::EngineMix CarAudio::engineMix(float revs, float accelInput) const {
    const float pitch = lowPitchFor(revs, lowPitchMin, lowPitchMax);
    // The sign is dropped, so an input of -1 sounds like full throttle. The input must stay within
    // -1 to 1, or decel turns negative.
    const float accel = std::abs(accelInput);
    const float decel = 1.0f - accel;
    const float high = math::inverseLerp(kHighBlendStart, kHighBlendEnd, revs);
    const float low = 1.0f - high;
    EngineMix mix;
    mix.lowPitch = pitch * pitchMultiplier;
    mix.highPitch = pitch * highPitchMultiplier * pitchMultiplier;
    // Each weight is a revs share times a throttle share. Halfway through the blend at full
    // throttle, low and high are both 0.5, so both accel channels get 0.75 and both decel channels
    // 0.
    mix.lowAccel = shaped(low) * shaped(accel);
    mix.lowDecel = shaped(low) * shaped(decel);
    mix.highAccel = shaped(high) * shaped(accel);
    mix.highDecel = shaped(high) * shaped(decel);
    return mix;
}

void CarAudio::update() {
    playShiftOnGearChange();
    fadeInStep(engine().time().deltaTime());
    followCameraRange();
    if (!m_StartedSound || !m_CarController) return;
    const float revs = m_CarController->Revs();
    if (engineSoundStyle == EngineAudioOptions::Simple) {
        applySimpleMix(revs);
    } else {
        applyFourChannelMix(revs, m_CarController->AccelInput());
    }
}

void CarAudio::playShiftOnGearChange() {
    // StartSound is what fetches m_CarController, so no shift is heard until the engine has been
    // in range once. StopSound leaves it set.
    if (!shiftSource || !m_CarController || !gearText) return;
    if (gearText->text() == gearCheck) return;
    // Remembering the text makes the sound play once per change, not every frame.
    gearCheck = gearText->text();
    shiftSource->play();
}

void CarAudio::fadeInStep(float frameTime) {
    if (!sourceRef || sourceRef->volume() == 1.0f || !fadeIn) return;
    // Scaling by frame time makes the fade last equally long at any frame rate.
    fadeInVolume_ = std::min(1.0f, fadeInVolume_ + kFadeInPerSecond * frameTime);
    if (m_HighAccel) m_HighAccel->setVolume(fadeInVolume_ * volumeScale);
}

const Camera* CarAudio::mainCamera() {
    // Walking the scene for it is too dear for every car every frame.
    const Camera* cached = mainCamera_.get();
    // The cached camera is checked again on each call, as it may have been disabled, retagged or
    // marked for destruction since; only then is the scene searched.
    if (!cached || !qualifiesAsMainCamera(*cached)) mainCamera_ = Camera::main(gameObject().scene());
    return mainCamera_.get();
}

void CarAudio::followCameraRange() {
    const Camera* camera = mainCamera();
    if (!camera) return;
    const Vec3 offset = camera->transform().position() - transform().position();
    const float distanceSquared = glm::dot(offset, offset);
    const float rangeSquared = maxRolloffDistance * maxRolloffDistance;
    // Squared distances spare a square root. Both tests are strict, so a camera exactly at the
    // range leaves the sound as it is, and the two can't both act in one frame.
    if (m_StartedSound && distanceSquared > rangeSquared) StopSound();
    if (!m_StartedSound && distanceSquared < rangeSquared) StartSound();
}

// Call it only while the sound is stopped: a second call would overwrite the references and leave
// the earlier sources looping on the car.
void CarAudio::StartSound() {
    m_CarController = getComponent<CarController>();
    m_HighAccel = SetUpEngineAudioSource(highAccelClip);
    if (engineSoundStyle == EngineAudioOptions::FourChannel) {
        m_LowAccel = SetUpEngineAudioSource(lowAccelClip);
        m_LowDecel = SetUpEngineAudioSource(lowDecelClip);
        m_HighDecel = SetUpEngineAudioSource(highDecelClip);
    }
    fadeInVolume_ = 0.0f;
    m_StartedSound = true;
    fadeIn = true;
}

AudioSource& CarAudio::SetUpEngineAudioSource(const AudioClipPtr& clip) {
    AudioSource& source = gameObject().addComponent<AudioSource>();
    source.setPlayOnAwake(false);
    source.setSpatialBlend(1.0f);  // heard from the car, rolled off with distance
    source.setClip(clip);
    source.setVolume(0.0f);
    source.setMute(muted);
    source.setLoop(true);
    // A random starting point keeps cars that share a clip from sounding in step. Without a clip
    // there is no length to pick from.
    if (clip) source.setTime(engine().random().range(0.0f, static_cast<float>(clip->length())));
    source.play();
    source.setMinDistance(kSourceMinDistance);
    source.setMaxDistance(maxRolloffDistance);
    source.setDopplerLevel(0.0f);
    sourceRef = source;
    return source;
}

void CarAudio::StopSound() {
    fadeIn = false;
    // Only the engine's own sources: other sounds on the car (the shift sound) must survive.
    for (Ref<AudioSource>* source : {&m_LowAccel, &m_LowDecel, &m_HighAccel, &m_HighDecel}) {
        // Destroy first, then reset, since the reference is the only handle on the source. The
        // simple style fills just m_HighAccel, hence the null test.
        if (*source) engine().destroy(**source);
        source->reset();
    }
    sourceRef.reset();
    m_StartedSound = false;
}

void CarAudio::applySimpleMix(float revs) {
    if (!m_HighAccel) return;
    m_HighAccel->setPitch(simplePitch(revs));
    m_HighAccel->setDopplerLevel(engineDoppler());
    m_HighAccel->setVolume(volumeScale);
    m_HighAccel->setMute(muted);
}

void CarAudio::applyFourChannelMix(float revs, float accelInput) {
    const EngineMix mix = engineMix(revs, accelInput);
    auto apply = [&](const Ref<AudioSource>& source, float pitch, float weight) {
        if (!source) return;
        source->setPitch(pitch);
        // The mix weight, the fade-in and the overall scale multiply: 0.75 at half fade and scale
        // 1 gives 0.375.
        source->setVolume(weight * fadeInVolume_ * volumeScale);
        source->setMute(muted);
        source->setDopplerLevel(engineDoppler());
    };
    apply(m_LowAccel, mix.lowPitch, mix.lowAccel);
    apply(m_LowDecel, mix.lowPitch, mix.lowDecel);
    apply(m_HighAccel, mix.highPitch, mix.highAccel);
    apply(m_HighDecel, mix.highPitch, mix.highDecel);
}

}  // namespace ss
