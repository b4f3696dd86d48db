#pragma once

#include <string>

namespace ss {

// What the content file says about one drivable car template. The content code builds the car
// (body, wheels and drive model) from `model`; the two speed values are the drive model's own
// settings, named as the drive model names them, and are copied onto it when it is built. The
// garage reads them to show a car's top speed.
struct VehicleTemplate {
    std::string model;                // body the content code builds, e.g. "coupe"
    float m_Topspeed = 0.0f;          // base top speed in miles per hour
    float levelBonusTopSpeed = 5.0f;  // top speed gained per bought top-speed level
};

}  // namespace ss
