#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"

#include <memory>

namespace ss {

// A collider made of triangles. Static, it is an exact triangle mesh for roads and terrain:
// contacts on the inner edges between its triangles are corrected so that nothing bumps along
// a smooth surface, and wheels see normals smoothed across the vertices. On a Rigidbody, or
// with `convex` set, it is the convex hull of the vertices.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
public:
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;
    bool smoothNormals = true;

    std::unique_ptr<ColliderShape> makeShape(const Vec3& scale, bool movable, Log& log) const override;
};

}  // namespace ss
