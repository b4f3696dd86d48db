#pragma once

#include "platform/core/Math.h"

#include <optional>

namespace ss {

// Works out how fast something moves from where it is each frame, for the Doppler effect of
// sound sources and listeners that scene code moves by hand.
class MotionTracker {
public:
    // The velocity over the `seconds` since the last call; zero on the first call after a
    // reset and for frames that took no time.
    Vec3 follow(const Vec3& position, float seconds);
    // Forgets the last position, so that a jump (re-enabling, a copy placed elsewhere) does not
    // read as speed.
    void reset() { last_.reset(); }

private:
    std::optional<Vec3> last_;
};

}  // namespace ss
