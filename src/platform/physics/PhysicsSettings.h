#pragma once

#include "platform/core/Math.h"

namespace ss {

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Each physics step is simulated in this many equal parts: the contacts and motion of the
    // bodies.
    int substeps = 4;
    // Within each of those the wheels and tyres are simulated this many times, the bodies'
    // forces and gravity with them: a car's wheels at speed want about 5 ms.
    int wheelSubsteps = 1;
};

}  // namespace ss
