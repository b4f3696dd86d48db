#pragma once

namespace ss {

// A wheel's suspension spring. The spring carries the car's weight at the target position and
// pushes back with `spring` newtons per metre of travel away from it.
struct JointSpring {
    float spring = 35000.0f;      // N/m
    float damper = 4500.0f;       // N per m/s of suspension travel speed
    float targetPosition = 0.5f;  // rest point along the travel: 0 fully compressed, 1 fully extended
};

}  // namespace ss
