#pragma once

#include "GridMesh.h"

#include <cmath>

namespace ss::testing {

// A bumpy square of ground, 40 m across in 1 m cells, as a road's collision mesh is laid out.
struct BumpyGround : GridMesh {
    BumpyGround()
        : GridMesh(40, 1.0f, btVector3(-20, 0, -20),
                   [](float x, float z) { return 0.3f * std::sin(0.7f * (x + 20.0f) + 0.4f * (z + 20.0f)); }) {}
};

}  // namespace ss::testing
