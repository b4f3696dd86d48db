#pragma once

#include "platform/core/Routine.h"
#include "world/CarRecovery.h"

#include <string_view>

namespace ss {

// Recovery of a car that keeps its heading: it remembers the position of the last spawn point
// (a trigger tagged "Spawn_points") it drove through and puts the car back there, levelled and
// still facing its way, when it has been lying on its roof (see CarRecovery), or at rest when it
// has left the world (fallen below `worldFloor`). Until the first spawn point the position is
// the world's origin. Fences (triggers tagged "fence_hit") only count as contacts: a car that
// scrapes a barrier and drives on is where its driver put it.
class spawnee : public Behaviour<spawnee, CarRecovery> {
public:
    static constexpr std::string_view kRightCarOperation = "RightCar";
    static constexpr float kFenceMemorySeconds = 2.0f;

    int trigger_Counter = 0;  // fence contacts of the last 2 seconds
    // Height in metres below which the car has left the world; the scene sets it under its land.
    float worldFloor = -1000.0f;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void enteredVolume(GameObject& zone) override;
    void putBack() override { RightCar(); }

private:
    Routine countFenceContact();
    // Levels the car at the saved position, keeping its heading; its velocity stays.
    void RightCar();
    void bringBackIntoTheWorld();
};

}  // namespace ss
