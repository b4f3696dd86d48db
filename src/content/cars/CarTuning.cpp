#include "content/cars/CarTuning.h"

#include "content/cars/CarModelCatalog.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace ss {

namespace {

using Drive = CarController::CarDriveType;

CarTuning tuning(Drive drive, float fullTorque, float brakeTorque, float nitroTopSpeed, float nitroFullTorque,
                 float grip, float downforce) {
    CarTuning t;
    t.tyreGrip = grip;
    t.downforce = downforce;
    t.drive = drive;
    t.fullTorque = fullTorque;
    t.brakeTorque = brakeTorque;
    t.reverseTorque = 0.3f * brakeTorque;
    t.maximumSteerAngle = 30.0f;
    t.steerAngleAtMaxSpeed = 6.0f;
    t.steerSensitivity = 1.2f;
    t.steerHelper = 0.3f;
    t.tractionControl = 0.3f;
    t.nitroTopSpeed = nitroTopSpeed;
    t.nitroFullTorque = nitroFullTorque;
    return t;
}

// The dearer the car, the harder its tyres grip and the harder it is pressed down (newtons per
// m/s), so that it takes every bend faster and laps every circuit quicker than any cheaper car.
// A rear-driven car needs at least 300: at its top speed it still has the whole drive torque on
// its rear tyres (the speed cap holds it back, not the tyres), which leaves them little grip
// sideways, and at full lock the tail would come round; pressed down harder, it slides instead.
const std::array<std::pair<std::string_view, CarTuning>, 6>& table() {
    static const std::array<std::pair<std::string_view, CarTuning>, 6> tunings = [] {
        std::array<std::pair<std::string_view, CarTuning>, 6> list{{
            {"hatchback", tuning(Drive::FrontWheelDrive, 1300.0f, 800.0f, 25.0f, 700.0f, 1.1f, 100.0f)},
            {"coupe", tuning(Drive::RearWheelDrive, 1600.0f, 970.0f, 28.0f, 900.0f, 1.1f, 300.0f)},
            {"roadster", tuning(Drive::RearWheelDrive, 1500.0f, 780.0f, 30.0f, 900.0f, 1.1f, 300.0f)},
            {"muscle", tuning(Drive::RearWheelDrive, 2600.0f, 1280.0f, 32.0f, 1400.0f, 1.25f, 380.0f)},
            {"grandtourer", tuning(Drive::FourWheelDrive, 3400.0f, 1650.0f, 32.0f, 1800.0f, 1.32f, 430.0f)},
            {"hypercar", tuning(Drive::FourWheelDrive, 3600.0f, 1450.0f, 35.0f, 1800.0f, 1.3f, 420.0f)},
        }};
        return list;
    }();
    return tunings;
}

}  // namespace

const CarTuning& CarTuning::forBody(std::string_view body) {
    for (const auto& [name, tuning] : table()) {
        if (name == body) return tuning;
    }
    throw std::invalid_argument(fmt::format("No handling for car body \"{}\" (known bodies: {})", body,
                                            fmt::join(CarModelCatalog::knownBodies(), ", ")));
}

}  // namespace ss
