/*
 * Builds a map from position, angle and scale, and reverses one by inverting its linear part
 * before its offset.
 */
#include "platform/ui/Affine2D.h"

#include "platform/core/Math.h"

#include <cmath>
#include <limits>

namespace ss {

Affine2D Affine2D::placement(const glm::vec2& origin, float degrees, const glm::vec2& scale) {
    const float radians = degrees * math::kDeg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {glm::vec2(c, s) * scale.x, glm::vec2(-s, c) * scale.y, origin};
}

Affine2D Affine2D::inverse() const {
    const float det = determinant();
    if (std::abs(det) < 1e-12f) {
        const float far = std::numeric_limits<float>::max();
        return {{0.0f, 0.0f}, {0.0f, 0.0f}, {far, far}};
    }
    const float inv = 1.0f / det;
    const glm::vec2 x(yAxis.y * inv, -xAxis.y * inv);
    const glm::vec2 y(-yAxis.x * inv, xAxis.x * inv);
    Affine2D result{x, y, {0.0f, 0.0f}};
    // Solving p' = L · p + offset for p gives an offset of -L⁻¹ · offset. applyToVector leaves out
    // the result's own offset, which is still zero here.
    result.offset = -result.applyToVector(offset);
    return result;
}

}  // namespace ss
