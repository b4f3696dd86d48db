/*
 * Registers the listener with the engine's AudioSystem, if there is one, and turns its transform
 * into the pose sounds are heard from.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace ss {

void AudioListener::joinSystems() {
    if (AudioSystem* audio = engine().findService<AudioSystem>()) audio->listeners_.add(*this);
}

void AudioListener::leaveSystems() {
    if (AudioSystem* audio = engine().findService<AudioSystem>()) audio->listeners_.remove(*this);
}

ListenerPose AudioListener::follow(float seconds) {
    const Transform& pose = transform();
    ListenerPose listener;
    listener.position = pose.position();
    listener.forward = pose.forward();
    listener.up = pose.up();
    // Velocity comes from motion_, given the new position and the elapsed seconds, since the
    // transform supplies only position and directions here.
    listener.velocity = motion_.follow(listener.position, seconds);
    return listener;
}

}  // namespace ss
