#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace ss {

// How a body's weight shares out between the wheels holding it up.
class SprungMass {
public:
    // `positions` are the wheels' ground-plane positions (x right, y forward) relative to the
    // centre of mass. Returns one mass per wheel, summing to `mass`, whose moments about the
    // centre of mass cancel; of all such shares the one closest to an even split. Wheels that
    // would have to pull the body down get nothing.
    static void distribute(const std::vector<Vec2>& positions, float mass, std::vector<float>& masses);
};

}  // namespace ss
