/*
 * Maps the tag of a trigger volume to an effect, mostly a sound on one shared audio source.
 * onTriggerEnter() registers the contact in entries_ and, when that counts as a new entry, starts
 * the enterZone() routine, which picks the effect by tag. Only the start line waits inside its
 * routine; the other branches finish at once. Exits and disabling must keep entries_ up to date,
 * since it decides whether a later contact acts.
 */
#include "world/NewBehaviourScript.h"

#include "data/SceneTags.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace ss {

void NewBehaviourScript::start() {
    if (!aSource) aSource = getComponent<AudioSource>();
}

// A car switched off leaves its volumes without a word from the physics.
void NewBehaviourScript::onDisable() { entries_.clear(); }

void NewBehaviourScript::onTriggerEnter(Component& otherCollider) {
    GameObject& zone = otherCollider.gameObject();
    if (entries_.enter(zone)) startRoutine(enterZone(Ref<GameObject>(zone)));
}

void NewBehaviourScript::onTriggerExit(Component& otherCollider) { entries_.exit(otherCollider.gameObject()); }

Routine NewBehaviourScript::enterZone(Ref<GameObject> zone) {
    if (!zone) co_return;
    const std::string& tag = zone->tag();
    if (tag == kBarrelHitTag) {
        playOnce(barrel_hit);
        engine().destroy(*zone, lifetime);
    } else if (tag == SceneTags::kFence) {
        playOnce(hit_fence);
    } else if (tag == kCarLandTag) {
        playOnce(car_land);
    } else if (tag == kLightImpactTag) {
        playOnce(light_impact);
    } else if (tag == kStartLineTag) {
        // Nothing after this wait reads the zone, which may be gone by the time it ends.
        co_await startLine();
    } else if (tag == kVillageSoundTag) {
        playAmbience(kVillage);
    } else if (tag == kSeagullSoundTag) {
        callOut(kSeagull, *zone);
    } else if (tag == kOceanSoundTag) {
        playAmbience(kOcean);
    } else if (tag == kCitySoundTag) {
        playAmbience(kCity);
    } else if (tag == kBoatHornTag) {
        callOut(kBoatHorn, *zone);
    }
}

Routine NewBehaviourScript::startLine() {
    if (start_engine) start_engine->setActive(true);
    co_await WaitForSeconds{kStartEngineSeconds};
    // Tested again because the object may have been destroyed during the wait.
    if (start_engine) engine().destroy(*start_engine);
    // Switching the line's volume off makes this happen once per scene.
    if (GameObject* line = engine().scene().findWithTag(kStartLineTag)) {
        if (BoxCollider* volume = line->getComponent<BoxCollider>()) volume->setEnabled(false);
    }
}

void NewBehaviourScript::playOnce(const AudioClipPtr& clip) {
    if (AudioSource* source = aSource.get(); source && clip) source->playOneShot(clip);
}

void NewBehaviourScript::playAmbience(Ambience ambience) {
    AudioSource* source = aSource.get();
    const AudioClipPtr clip = ambienceClip(ambience);
    // Returning before the source is touched lets the current ambience play on when the new clip
    // is missing.
    if (!source || !clip) return;
    source->setClip(clip);
    source->setLoop(true);
    source->play();
}

void NewBehaviourScript::callOut(Ambience call, GameObject& zone) {
    if (AudioSource* source = aSource.get()) {
        playOnce(ambienceClip(call));
        source->setBypassEffects(true);
        source->setLoop(true);
    }
    // Outside the source check, so the zone is removed even when there is nothing to play the call
    // on.
    engine().destroy(zone, lifetime);
}

AudioClipPtr NewBehaviourScript::ambienceClip(Ambience ambience) const {
    // The list is filled from outside and may be short: with three clips, kSeagull (3) is past the
    // end and yields null, which playOnce() and playAmbience() both skip.
    return ambience < enviorment_sound.size() ? enviorment_sound[ambience] : nullptr;
}

}  // namespace ss
