#pragma once

#include "data/GameData.h"
#include "support/VehicleFixture.h"

namespace ss {
class CarController;
class Rigidbody;
}  // namespace ss

namespace ss::testing {

// The vehicle tests' headless engine (null video, virtual audio, a memory store, input and
// physics; frames driven by hand, one physics step each) with the game's own content file, every
// car template built from it, and the "Proving Ground" registered.
class ProvingGroundFixture : public VehicleFixture {
protected:
    ProvingGroundFixture();

    // Loads the Proving Ground with `car` stored as the player's car (the driving axes let go)
    // and runs until the car has started.
    void loadWithCar(int car);

    GameObject& playerCar();
    CarController& controller();
    Rigidbody& body();
    float speedMph();
    Vec3 carPosition();

    GameData data;
};

}  // namespace ss::testing
