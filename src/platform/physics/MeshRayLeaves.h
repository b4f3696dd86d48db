#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

class btBvhTriangleMeshShape;
class btQuantizedBvh;
class btStridingMeshInterface;

namespace ss {

// The leaves of a static triangle mesh's tree that lie in a box, for rays inside that box: each
// ray then walks that short list instead of the whole tree, and meets the same triangles in the
// same order, tested the same way (the tree's own box tests, then Bullet's ray-triangle test), so
// it reports what Bullet's ray test of the mesh reports. Only quantized trees over float vertices
// and 32-bit indices at unit scale (what ColliderShape makes) qualify.
class MeshRayLeaves {
public:
    static bool qualifies(const btCollisionObject& object);
    static bool qualifies(const btBvhTriangleMeshShape& shape);

    // The leaves of `tree` whose boxes touch the quantized box from `low` to `high`, appended to
    // `nodes` in the tree's order, as its stackless walk meets them; false (and nothing appended)
    // past `most`.
    static bool gatherQuantized(const btQuantizedBvh& tree, const unsigned short* low, const unsigned short* high,
                                std::size_t most, std::vector<int>& nodes);
    // The corners of a leaf's triangle as the mesh's own tree walk reads them (unit scale).
    static void readTriangle(const btStridingMeshInterface& mesh, int part, int triangle, btVector3 (&corners)[3]);

    // Appends the node indices of the leaves of `object`'s tree that touch the world box from `low`
    // to `high`, in the tree's order; or, when there are more than `most` (a ray then walks the
    // tree faster than the list), appends nothing and returns false.
    static bool gather(const btCollisionObject& object, const btVector3& low, const btVector3& high, std::size_t most,
                       std::vector<int>& nodes);

    // Bullet's ray test of the mesh object from `from` to `to` (world space), walking only `nodes`.
    static void cast(const btCollisionObject& object, const int* nodes, std::size_t count, const btVector3& from,
                     const btVector3& to, btCollisionWorld::RayResultCallback& result);
};

}  // namespace ss
