#pragma once

#include "content/cars/CarModel.h"

namespace ss {

// The meshes of one wheel in its own coordinates: origin at the axle centre, axle along x, the
// rim's face on the outside of the car. Spinning: "Tyre" (rounded shoulders, smooth round the
// tread), "Rim" (lip, barrel, spokes, hub) and "Brake Disc"; fixed: "Brake Calliper" at the
// back of the disc. The tyre's lowest point is exactly one radius below the axle.
class CarModelWheel {
public:
    struct Size {
        float radius = 0.32f;
        float width = 0.22f;
        int spokes = 5;
    };

    // Fills `wheel.spinning` and `wheel.fixed` for a wheel on the given side of the car.
    static void build(const Size& size, bool left, CarModel::Wheel& wheel);

    // Segments round the wheel: a multiple of four, so a vertex sits right at the bottom.
    static constexpr int kSegments = 12;
};

}  // namespace ss
