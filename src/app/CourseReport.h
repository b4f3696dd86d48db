#pragma once

#include "platform/core/Math.h"

#include <optional>
#include <ostream>

namespace ss {

class Engine;

// `--course-report`: while a race runs and the player has not finished, one line a frame saying
// where the next waypoint lies from the player's car, for tools that drive the car from outside
// the game (the browser test steers with the touch controls by it):
//   course: HEADING SPEED DISTANCE THEN
// HEADING: degrees from the car's heading to the waypoint, positive to the right; SPEED: km/h,
// from how far the car moved in the frame; DISTANCE: metres to the waypoint; THEN: degrees to
// the waypoint after it.
class CourseReport {
public:
    // The line for the frame just run, `seconds` long; nothing outside a race.
    void afterFrame(Engine& engine, float seconds, std::ostream& out);

private:
    std::optional<Vec3> lastPosition_;
};

}  // namespace ss
