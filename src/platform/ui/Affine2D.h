#pragma once

#include <glm/vec2.hpp>

namespace ss {

// A 2D affine map p' = linear · p + offset, the placement of one UI rectangle in its parent's
// space or on the screen. Kept as six floats so that placing a glyph costs a handful of
// multiplications.
struct Affine2D {
    glm::vec2 xAxis{1.0f, 0.0f};  // image of (1, 0)
    glm::vec2 yAxis{0.0f, 1.0f};  // image of (0, 1)
    glm::vec2 offset{0.0f};       // image of the origin

    static Affine2D translation(const glm::vec2& by) { return {{1.0f, 0.0f}, {0.0f, 1.0f}, by}; }
    // Rotation counter-clockwise by `degrees` (y up), then scale, then a move to `origin`.
    static Affine2D placement(const glm::vec2& origin, float degrees, const glm::vec2& scale);

    glm::vec2 apply(const glm::vec2& point) const { return xAxis * point.x + yAxis * point.y + offset; }
    glm::vec2 applyToVector(const glm::vec2& vector) const { return xAxis * vector.x + yAxis * vector.y; }
    // This map after `inner`: (this ∘ inner)(p) = this(inner(p)).
    Affine2D operator*(const Affine2D& inner) const {
        return {applyToVector(inner.xAxis), applyToVector(inner.yAxis), apply(inner.offset)};
    }
    float determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }
    // The inverse map; a degenerate map (zero scale) inverts to one that sends everything to a
    // point far outside any rectangle, so that nothing is hit through it.
    Affine2D inverse() const;
};

}  // namespace ss
