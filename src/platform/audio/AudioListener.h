#pragma once

#include "platform/audio/AudioTypes.h"
#include "platform/audio/MotionTracker.h"
#include "platform/core/Component.h"

namespace ss {

// The ears of the scene, usually on the main camera. After every frame AudioSystem gives the
// device the pose of the first active listener of the scene: its object's world position,
// facing and velocity. Without an active listener the device keeps the last pose it had.
class AudioListener : public Behaviour<AudioListener> {
public:
    AudioListener() = default;
    // A copy starts without motion of its own.
    AudioListener(const AudioListener& original) : Behaviour(original) {}

protected:
    void onEnable() override { motion_.reset(); }

private:
    friend class AudioSystem;

    void joinSystems() override;
    void leaveSystems() override;

    // Where the object is now, moving at the speed it covered the last `seconds` with.
    ListenerPose follow(float seconds);

    MotionTracker motion_;
};

}  // namespace ss
