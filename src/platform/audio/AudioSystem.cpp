/*
 * Feeds the device once per frame from the active scene: source positions first, then the
 * listener, then the update that recomputes distance and Doppler effects from both.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace ss {

void AudioSystem::setPaused(Engine& engine, bool paused) { engine.audio().setPaused(paused); }

bool AudioSystem::paused(const Engine& engine) { return engine.audio().paused(); }

void AudioSystem::afterLateUpdate(Engine& engine) {
    AudioDevice& device = engine.audio();
    const float seconds = engine.time().unscaledDeltaTime();
    engine.scene().forEachObjectOfType<AudioSource>([&](AudioSource& source) {
        if (source.isActiveAndEnabled()) source.followObject(device, seconds);
    });
    // The listener's tracker advances only while it is the chosen one.
    if (AudioListener* listener = activeListener(engine.scene())) device.setListener(listener->follow(seconds));
    device.update(seconds);
}

AudioListener* AudioSystem::activeListener(const Scene& scene) {
    AudioListener* first = nullptr;
    scene.forEachObjectOfType<AudioListener>([&](AudioListener& listener) {
        // The visit runs through the remaining listeners too, so the check on first keeps a later
        // one from replacing it.
        if (!first && listener.isActiveAndEnabled()) first = &listener;
    });
    return first;
}

}  // namespace ss
