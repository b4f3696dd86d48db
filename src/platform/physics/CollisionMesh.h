#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ss {

// Triangles for a MeshCollider, in the collider object's local space. Shared between the copies
// of a template, so a large road mesh exists once.
struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Empty when the mesh is usable; otherwise what is wrong with it, for a log line.
    std::string problem() const;
};

}  // namespace ss
