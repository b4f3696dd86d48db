/*
 * Scales the capsule's length by its own axis and its radius by the larger of the other two, since
 * its cross-section must stay round.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace ss {

std::unique_ptr<ColliderShape> CapsuleCollider::makeShape(const Vec3& scale, bool /*movable*/, Log& /*log*/) const {
    const Vec3 s = glm::abs(scale);
    const int along = static_cast<int>(direction);
    const float lengthScale = s[along];
    // With along 1 and scale (2, 3, -4), the default radius becomes 0.5 * 4 = 2 and the height 2 *
    // 3 = 6.
    const float radiusScale = std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
    return ColliderShape::capsule(radius * radiusScale, height * lengthScale, direction);
}

}  // namespace ss
