/*
 * Hands ColliderShape::box half of each edge length, ignoring the scale's sign: size 2 at scale -3
 * gives 3.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ColliderShape.h"

namespace ss {

std::unique_ptr<ColliderShape> BoxCollider::makeShape(const Vec3& scale, bool /*movable*/, Log& /*log*/) const {
    return ColliderShape::box(0.5f * size * glm::abs(scale));
}

}  // namespace ss
