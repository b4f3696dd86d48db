/*
 * Runs the audio step after the frame's late updates: the live sources are moved first, then the
 * listener, and only then does the device advance, so update() works with this frame's poses. The
 * pause calls go straight to the device.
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
    sources_.forEach([&](AudioSource& source) { source.followObject(device, seconds); });
    if (AudioListener* listener = listeners_.first()) device.setListener(listener->follow(seconds));
    device.update(seconds);
}

}  // namespace ss
