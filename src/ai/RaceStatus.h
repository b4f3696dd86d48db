#pragma once

#include "platform/core/Component.h"

namespace ss {

// What the AI helper needs to know of the race its car is in. The race manager on the "Race
// Scene Manager" object provides it; the AI cannot name the race manager itself, since the race
// code builds on the AI.
class RaceStatus : public Component {
public:
    // The race clock runs: the cars have been released.
    virtual bool raceClockRunning() const = 0;
    // The waypoints racer `racerNumber` has passed in its current lap: 0 from the start/finish
    // line until the first waypoint after it.
    virtual int waypointsPassedThisLap(int racerNumber) const = 0;

protected:
    RaceStatus() = default;
    RaceStatus(const RaceStatus&) = default;
};

}  // namespace ss
