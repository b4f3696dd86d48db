#pragma once

#include "world/CarRecovery.h"

namespace ss {

// Recovery of the player's car: it remembers the position and heading at the last spawn point
// (a trigger tagged "Spawn_points") it drove through, and puts the car back there, at rest, when
// it has been lying on its roof (see CarRecovery) or when a control asks (Respwaner). Until the
// first spawn point, the car goes back to where it started, facing the world's forward.
class CarSelfRighting : public Behaviour<CarSelfRighting, CarRecovery> {
public:
    Vec3 SaveRotation{0.0f};  // Euler angles in degrees

    void RightCar();

protected:
    void start() override;
    void enteredVolume(GameObject& zone) override;
    void putBack() override { RightCar(); }
};

}  // namespace ss
