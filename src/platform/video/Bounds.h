#pragma once

#include <glm/glm.hpp>

namespace ss {

// Axis-aligned box around a mesh in its own coordinates; culling uses the sphere around it.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 centre() const { return (min + max) * 0.5f; }
    float radius() const { return glm::length(max - min) * 0.5f; }
};

}  // namespace ss
