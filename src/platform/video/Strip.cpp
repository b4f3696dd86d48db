#include "platform/video/Strip.h"

#include "platform/video/MeshBuilder.h"

#include <algorithm>

namespace ss {

Strip::Strip(std::size_t maxPoints, float minSpacing, float lift)
    : maxPoints_(std::max<std::size_t>(maxPoints, 2)), minSpacing_(minSpacing), lift_(lift) {
    points_.reserve(maxPoints_);
}

void Strip::addPoint(const glm::vec3& position, const glm::vec3& normal, float width, float alpha) {
    const float normalLength = glm::length(normal);
    StripPoint point{position, normalLength > 0.0f ? normal / normalLength : glm::vec3(0, 1, 0), width,
                     glm::clamp(alpha, 0.0f, 1.0f), 0.0f};
    // Standing still: refresh the newest point instead of stacking a copy on it, which would
    // leave a zero-length segment with no direction to build its edges from.
    constexpr float kSamePlace = 1e-3f;
    if (!points_.empty() && glm::distance(points_.back().position, position) < kSamePlace) {
        points_.back().width = point.width;
        points_.back().alpha = point.alpha;
        points_.back().normal = point.normal;
        return;
    }
    const bool headTooClose = points_.size() >= 2 &&
                              glm::distance(points_[points_.size() - 2].position, position) < minSpacing_;
    if (headTooClose) points_.pop_back();
    if (!points_.empty()) point.distance = points_.back().distance + glm::distance(points_.back().position, position);
    if (points_.size() == maxPoints_) points_.erase(points_.begin());
    points_.push_back(point);
}

void Strip::fade(float amount) {
    for (StripPoint& point : points_) point.alpha = std::max(0.0f, point.alpha - amount);
    // Keep one faded point ahead of the first visible one so the visible part fades out smoothly.
    std::size_t faded = 0;
    while (faded + 1 < points_.size() && points_[faded].alpha <= 0.0f && points_[faded + 1].alpha <= 0.0f) ++faded;
    if (faded == points_.size() - 1 && points_.back().alpha <= 0.0f) faded = points_.size();
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(faded));
}

void Strip::appendVertices(std::vector<MeshVertex>& out) const {
    if (empty()) return;
    const std::size_t last = points_.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const StripPoint& p = points_[i];
        const glm::vec3 tangent = points_[std::min(i + 1, last)].position - points_[i == 0 ? 0 : i - 1].position;
        const glm::vec3 across = MeshBuilder::acrossDirection(tangent, p.normal) * (p.width * 0.5f);
        const glm::vec3 centre = p.position + p.normal * lift_;
        const glm::u8vec4 colour = packColour({1.0f, 1.0f, 1.0f, p.alpha});
        const float v = p.distance * uvPerMetre;
        // Right before left keeps the strip's triangles facing along the surface normal.
        out.push_back({centre + across, p.normal, {1.0f, v}, colour});
        out.push_back({centre - across, p.normal, {0.0f, v}, colour});
    }
}

}  // namespace ss
