/*
 * Checks the sound at every update and requests the object's destruction once, not again while
 * that is pending.
 */
#include "garage/DestroyAudio.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ss {

void DestroyAudio::awake() { audioRef = getComponent<AudioSource>(); }

void DestroyAudio::update() {
    if (!gameObject().destroyPending() && soundOver()) engine().destroy(gameObject());
}

bool DestroyAudio::soundOver() const {
    const AudioSource* source = audioRef.get();
    // Without a source the object counts as finished and goes at its first update.
    if (source == nullptr || !source->isPlaying()) return true;
    return AudioSystem::paused(engine()) && !source->ignoreListenerPause();
}

}  // namespace ss
