#pragma once

#include "platform/core/Math.h"

namespace ss {

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Each physics step is simulated in this many equal parts: the wheels and contacts of a car
    // at speed want about 5 ms.
    int substeps = 4;
};

}  // namespace ss
