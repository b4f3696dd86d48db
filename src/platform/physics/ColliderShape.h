#pragma once

#include "platform/core/Math.h"

#include <memory>
#include <vector>

class btCollisionShape;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace ss {

struct CollisionMesh;

// A collider's Bullet shape at the collider object's scale, with whatever the shape refers to
// (triangle data, internal-edge information). Made when the collider joins the world, owned by
// the collider, never shared.
class ColliderShape {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    static std::unique_ptr<ColliderShape> box(const Vec3& halfExtents);
    static std::unique_ptr<ColliderShape> sphere(float radius);
    // Total length along the axis, end caps included (a length below 2 × radius makes a sphere).
    static std::unique_ptr<ColliderShape> capsule(float radius, float length, Axis axis);
    static std::unique_ptr<ColliderShape> convexHull(const CollisionMesh& mesh, const Vec3& scale);
    // A static triangle mesh; smoothedNormals keeps per-vertex normals for wheel and ray contacts.
    static std::unique_ptr<ColliderShape> triangleMesh(const CollisionMesh& mesh, const Vec3& scale,
                                                       bool smoothedNormals);

    ColliderShape(const ColliderShape&) = delete;
    ColliderShape& operator=(const ColliderShape&) = delete;
    ~ColliderShape();

    btCollisionShape& shape() const { return *shape_; }
    // Volume in cubic metres, used to share a body's mass between its colliders.
    float volume() const { return volume_; }
    bool concave() const { return meshInterface_ != nullptr; }

    // The surface normal at `localPoint` on triangle `triangle`, blended from the vertex normals
    // so that a wheel rolling over a curved road sees no steps at triangle edges. Falls back to
    // the face normal on sharp creases and for shapes without smoothed normals.
    Vec3 contactNormal(int triangle, const Vec3& localPoint, const Vec3& faceNormal) const;

private:
    ColliderShape() = default;
    void computeVertexNormals();

    std::unique_ptr<btCollisionShape> shape_;
    float volume_ = 0.0f;
    std::vector<float> vertices_;  // x, y, z per vertex, scaled; referenced by the mesh interface
    std::vector<int> indices_;
    std::vector<Vec3> vertexNormals_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    std::unique_ptr<btTriangleInfoMap> edgeInfo_;
};

}  // namespace ss
