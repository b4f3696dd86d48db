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
class NearbyLeavesMesh : public btBvhTriangleMeshShape {
public:
    explicit NearbyLeavesMesh(btStridingMeshInterface* mesh);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

private:
    struct Neighbourhood {
        unsigned short low[3]{};
        unsigned short high[3]{};
        std::vector<int> leaves;
        unsigned lastUse = 0;
        bool listed = false;
    };
    const Neighbourhood* neighbourhoodAround(const unsigned short* low, const unsigned short* high,
                                             const btVector3& aabbMin, const btVector3& aabbMax) const;

    btOptimizedBvh& tree() const { return *const_cast<NearbyLeavesMesh*>(this)->getOptimizedBvh(); }

    static constexpr std::size_t kNeighbourhoods = 32;
    bool listable_;
    // What queries have looked up so far; not part of the shape.
    mutable std::array<Neighbourhood, kNeighbourhoods> neighbourhoods_;
    mutable unsigned queries_ = 0;
};

}  // namespace ss
