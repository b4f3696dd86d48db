#pragma once

#include "platform/core/Routine.h"
#include "world/CarRecovery.h"

#include <string_view>

namespace ss {

// Recovery of a car that keeps its heading: it remembers the position of the last spawn point
// (a trigger tagged "Spawn_points") it drove through and puts the car back there, levelled and
// still facing its way, when it has been lying on its roof (see CarRecovery). A car that touched
// a fence (a trigger tagged "fence_hit") and drives into any other trigger within 2 seconds is
// put back one second later. Until the first spawn point the position is the world's origin.
class spawnee : public Behaviour<spawnee, CarRecovery> {
public:
    static constexpr std::string_view kRightCarOperation = "RightCar";
    static constexpr float kFenceMemorySeconds = 2.0f;
    static constexpr float kRightCarDelay = 1.0f;

    int trigger_Counter = 0;  // recent fence contacts

protected:
    void awake() override;
    void start() override;
    void enteredVolume(GameObject& zone) override;
    void putBack() override { RightCar(); }

private:
    Routine enterTrigger(bool spawnPoint, bool fence);
    // Levels the car at the saved position, keeping its heading; its velocity stays.
    void RightCar();
};

}  // namespace ss
