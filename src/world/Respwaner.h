#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "world/CarSelfRighting.h"

namespace ss {

// The respawn control: bound to a button, it puts the player's car (the object tagged "Player")
// back at its last spawn point through the car's CarSelfRighting. Without such a car it does
// nothing.
class Respwaner : public Behaviour<Respwaner> {
public:
    Ref<GameObject> rightCar;
    Ref<CarSelfRighting> myscript;

    void reSpawner();
};

}  // namespace ss
