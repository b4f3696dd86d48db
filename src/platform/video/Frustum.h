#pragma once

#include <glm/glm.hpp>

#include <array>

namespace ss {

// The six planes of a view volume, for culling bounding spheres.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // True when the sphere may be seen (it is not wholly outside a plane).
    bool intersectsSphere(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // normal inwards in xyz, distance in w
};

}  // namespace ss
