#pragma once

#include "platform/video/MeshVertex.h"

#include <glm/glm.hpp>

#include <vector>

namespace ss {

struct StripPoint {
    glm::vec3 position;
    glm::vec3 normal;  // the surface the strip lies on
    float width;
    float alpha;
    float distance;  // along the strip from where it began, for the texture
};

// A ribbon that grows at its head as something moves over a surface: skid marks, tyre tracks.
// Points closer together than `minSpacing` move the head instead of adding a point, so a car
// standing still does not fill the strip. When full, the oldest point goes.
class Strip {
public:
    explicit Strip(std::size_t maxPoints = 256, float minSpacing = 0.15f, float lift = 0.02f);

    void addPoint(const glm::vec3& position, const glm::vec3& normal, float width, float alpha = 1.0f);
    // Lowers every point's opacity by `amount`; points at the old end that reach 0 are dropped.
    void fade(float amount);
    void clear() { points_.clear(); }

    const std::vector<StripPoint>& points() const { return points_; }
    bool empty() const { return points_.size() < 2; }
    // Two vertices a point, in triangle-strip order; none while the strip has fewer than 2 points.
    std::size_t vertexCount() const { return empty() ? 0 : points_.size() * 2; }
    // Appends vertexCount() vertices (white, with each point's opacity) to `out`.
    void appendVertices(std::vector<MeshVertex>& out) const;

    float uvPerMetre = 0.5f;

private:
    std::size_t maxPoints_;
    float minSpacing_;
    float lift_;
    std::vector<StripPoint> points_;
};

}  // namespace ss
