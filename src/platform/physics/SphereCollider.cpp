/*
 * Sizes a sphere shape from the radius and scale, ignoring mobility.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/ColliderShape.h"

#include <algorithm>

namespace ss {

std::unique_ptr<ColliderShape> SphereCollider::makeShape(const Vec3& scale, bool /*movable*/, Log& /*log*/) const {
    // Drops mirroring signs: scale (-3, 1, 2) with radius 0.5 gives 1.5.
    const Vec3 s = glm::abs(scale);
    return ColliderShape::sphere(radius * std::max({s.x, s.y, s.z}));
}

}  // namespace ss
