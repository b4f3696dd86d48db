#pragma once

#include "platform/core/Math.h"

namespace ss {

// A place on the AI route and the way the route runs there. `direction` has unit length, or
// is the zero vector where the route has no direction (a zero-length stretch).
struct RoutePoint {
    Vec3 position{0.0f};
    Vec3 direction{0.0f};
};

}  // namespace ss
