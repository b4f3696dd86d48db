/*
 * Derives velocity from successive positions, keeping only the last one between calls.
 */
#include "platform/audio/MotionTracker.h"

namespace ss {

Vec3 MotionTracker::follow(const Vec3& position, float seconds) {
    const Vec3 velocity = last_ && seconds > 0.0f ? (position - *last_) / seconds : Vec3(0.0f);
    // Stored even when no time passed, so that frame's movement is not counted later.
    last_ = position;
    return velocity;
}

}  // namespace ss
