/*
 * Looks for the first fault that would make a triangle mesh unusable as a collider, doing the
 * cheap size checks before the scans over indices and vertices.
 */
#include "platform/physics/CollisionMesh.h"

#include <fmt/format.h>

#include <cmath>

namespace ss {

std::string CollisionMesh::problem() const {
    if (vertices.empty()) return "it has no vertices";
    if (indices.empty()) return "it has no triangles";
    if (indices.size() % 3 != 0) return fmt::format("its {} indices do not make whole triangles", indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size()) {
            return fmt::format("index {} (entry {}) is beyond its {} vertices", indices[i], i, vertices.size());
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& v = vertices[i];
        // A single NaN or infinity would spread into the bounds and normals worked out from the
        // vertices.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return fmt::format("vertex {} is not a finite point", i);
        }
    }
    return {};
}

}  // namespace ss
