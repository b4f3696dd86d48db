#pragma once

#include "vehicle/CarController.h"

#include <string_view>

namespace ss {

// How the cars of one body drive: the drive model's settings that the content file leaves to the
// game (the top speed comes from the content), the nitro of the player's car, and the tyres and
// springs under the car. Each body has its own character: the hatchback pulls its front wheels
// and is the gentlest, the hypercar drives all four and is the quickest off the line; the heavier
// cars brake with more torque so that every car stops from 60 mph in about the same distance.
struct CarTuning {
    CarController::CarDriveType drive = CarController::CarDriveType::FourWheelDrive;
    float fullTorque = 0.0f;     // N m over the driven wheels
    float brakeTorque = 0.0f;    // N m per wheel
    float reverseTorque = 0.0f;  // N m per wheel
    float maximumSteerAngle = 0.0f;
    float steerAngleAtMaxSpeed = 0.0f;
    float steerSensitivity = 0.0f;
    float steerHelper = 0.0f;
    float tractionControl = 0.0f;
    float downforce = 100.0f;

    float nitroTopSpeed = 0.0f;
    float nitroFullTorque = 0.0f;

    float springFrequency = 1.6f;  // Hz of the body bouncing on its springs
    float dampingRatio = 0.6f;     // of the critical damping
    float tyreGrip = 1.1f;         // stiffness of both friction curves

    // The body names of CarModelCatalog; throws std::invalid_argument for another.
    static const CarTuning& forBody(std::string_view body);

    // Shared by every car.
    static constexpr float kSlipLimit = 0.3f;
    static constexpr float kNitroDuration = 10.0f;   // tank units
    static constexpr float kNitroSpendRate = 2.0f;   // units a second: a full tank burns 5 s
    static constexpr float kNitroRefillRate = 0.5f;  // units a second: empty to full in 20 s
};

}  // namespace ss
