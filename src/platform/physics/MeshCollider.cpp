/*
 * Chooses the shape for a mesh collider: none if the mesh is absent or unusable, a convex hull if
 * it is convex or movable, otherwise the exact triangles.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ColliderShape.h"

namespace ss {

std::unique_ptr<ColliderShape> MeshCollider::makeShape(const Vec3& scale, bool movable, Log& log) const {
    if (!mesh) {
        log.error("mesh collider on '{}' has no mesh; it collides with nothing", gameObject().name());
        return nullptr;
    }
    // Checked ahead of both branches, so neither builder receives a mesh that reported a problem.
    if (const std::string problem = mesh->problem(); !problem.empty()) {
        log.error("mesh collider on '{}' cannot be used: {}", gameObject().name(), problem);
        return nullptr;
    }
    if (convex || movable) {
        // A hull that was asked for through convex needs no warning.
        if (!convex) {
            log.warning("mesh collider on '{}' moves with a rigid body, so it collides as its convex hull",
                        gameObject().name());
        }
        return ColliderShape::convexHull(*mesh, scale);
    }
    return ColliderShape::triangleMesh(*mesh, scale, smoothNormals);
}

}  // namespace ss
