#pragma once

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <array>
#include <vector>

namespace ss {

// A static triangle mesh whose box queries (a car's body and its trigger against the road, each
// substep) walk a short list instead of the whole tree: the first query near a place lists the
// tree's leaves in a box some metres around it, and later queries inside that box test only those,
// with the tree's own box test, in the tree's order. A query reaches the same triangles in the
// same order as Bullet's walk (a box holds its children's, so the walk reaches every leaf whose
// box meets the query's), so contacts and overlaps come out as they would. A few such lists are
// kept, one for each thing that moves over the mesh; a query that fits none replaces the one
// used longest ago. Only meshes MeshRayLeaves accepts use the lists; others walk the tree.
//
// While a solid box's contacts with the mesh are being found (SolidBoxMeshContact), the box can
// be named: triangles wholly farther from it than a contact reaches are then not handed over.
class NearbyLeavesMesh : public btBvhTriangleMeshShape {
public:
    explicit NearbyLeavesMesh(btStridingMeshInterface* mesh);

    // The shape as a NearbyLeavesMesh, or null when it is another kind.
    static const NearbyLeavesMesh* of(const btCollisionShape& shape);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

    // A box in the mesh's frame, and how near a triangle must come to it to matter.
    struct NearBox {
        btTransform meshToBox;
        btVector3 halfExtents;  // the box's, grown by the reach
    };
    // Until the scope ends, queries hand over only the triangles that come near `box`.
    class NearBoxScope {
    public:
        NearBoxScope(const NearbyLeavesMesh& mesh, const NearBox& box) : mesh_(mesh) { mesh_.nearBox_ = &box; }
        ~NearBoxScope() { mesh_.nearBox_ = nullptr; }
        NearBoxScope(const NearBoxScope&) = delete;
        NearBoxScope& operator=(const NearBoxScope&) = delete;

    private:
        const NearbyLeavesMesh& mesh_;
    };

private:
    struct Neighbourhood {
        unsigned short low[3]{};
        unsigned short high[3]{};
        std::vector<int> leaves;
        unsigned lastUse = 0;
        bool listed = false;
    };
    void walk(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const;
    const Neighbourhood* neighbourhoodAround(const unsigned short* low, const unsigned short* high,
                                             const btVector3& aabbMin, const btVector3& aabbMax) const;

    btOptimizedBvh& tree() const { return *const_cast<NearbyLeavesMesh*>(this)->getOptimizedBvh(); }

    static constexpr std::size_t kNeighbourhoods = 32;
    bool listable_;
    // What queries have looked up so far; not part of the shape.
    mutable std::array<Neighbourhood, kNeighbourhoods> neighbourhoods_;
    mutable unsigned queries_ = 0;
    mutable const NearBox* nearBox_ = nullptr;
};

}  // namespace ss
