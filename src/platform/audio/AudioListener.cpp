/*
 * Builds the pose the device hears from out of the object's transform; velocity comes from
 * successive positions, so follow() advances the tracker's state.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Transform.h"

namespace ss {

ListenerPose AudioListener::follow(float seconds) {
    const Transform& pose = transform();
    ListenerPose listener;
    listener.position = pose.position();
    listener.forward = pose.forward();
    listener.up = pose.up();
    listener.velocity = motion_.follow(listener.position, seconds);
    return listener;
}

}  // namespace ss
