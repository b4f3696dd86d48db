/*
 * Answers box queries on a static triangle mesh from short cached lists of tree leaves. A query is
 * quantized and matched against the stored neighbourhoods; on a miss it replaces the one used
 * longest ago, and the listed leaves that meet its box go to the callback. Meshes that cannot be
 * listed, and places whose listing fails, take Bullet's own walk. Queries are const yet rewrite
 * shared lists, so two must not run on one mesh at once.
 */
#include "platform/physics/NearbyLeavesMesh.h"

#include "platform/physics/MeshRayLeaves.h"
#include "platform/physics/TriggerMeshOverlap.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace ss {

namespace {

// Metres a neighbourhood reaches past the query that listed it: a car at speed stays inside for
// a few substeps.
constexpr btScalar kReach = 2.0f;
// Past this many leaves a list costs about what the walk does.
constexpr std::size_t kMostLeaves = 256;

bool holds(const unsigned short* outerLow, const unsigned short* outerHigh, const unsigned short* low,
           const unsigned short* high) {
    for (int axis = 0; axis < 3; ++axis) {
        if (low[axis] < outerLow[axis] || high[axis] > outerHigh[axis]) return false;
    }
    return true;
}

// Hands over only the triangles that come near a box.
class NearBoxFilter : public btTriangleCallback {
public:
    NearBoxFilter(btTriangleCallback& next, const NearbyLeavesMesh::NearBox& box) : next_(next), box_(box) {}

    void processTriangle(btVector3* corners, int part, int index) override {
        const btTransform& toBox = box_.meshToBox;
        // The test needs the corners in the box's frame, where the box is aligned with the axes;
        // the next callback still gets them in the mesh's frame.
        if (!boxOverlapsTriangle(box_.halfExtents, toBox(corners[0]), toBox(corners[1]), toBox(corners[2]))) return;
        next_.processTriangle(corners, part, index);
    }

private:
    btTriangleCallback& next_;
    const NearbyLeavesMesh::NearBox& box_;
};

}  // namespace

NearbyLeavesMesh::NearbyLeavesMesh(btStridingMeshInterface* mesh)
    : btBvhTriangleMeshShape(mesh, true), listable_(MeshRayLeaves::qualifies(*this)) {
    for (Neighbourhood& neighbourhood : neighbourhoods_) neighbourhood.leaves.reserve(kMostLeaves);
    setUserPointer(this);  // so that of() knows it again
}

// The self pointer tells this class from a plain Bullet mesh of the same shape type, so the cast
// holds while nobody gives the shape another user pointer.
const NearbyLeavesMesh* NearbyLeavesMesh::of(const btCollisionShape& shape) {
    if (shape.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE || shape.getUserPointer() != &shape) return nullptr;
    return static_cast<const NearbyLeavesMesh*>(&shape);
}

const NearbyLeavesMesh::Neighbourhood* NearbyLeavesMesh::neighbourhoodAround(const unsigned short* low,
                                                                             const unsigned short* high,
                                                                             const btVector3& aabbMin,
                                                                             const btVector3& aabbMax) const {
    // The count is the clock for lastUse. It is 1 at the first query, so unused slots, still at 0,
    // are filled before a used one is replaced.
    ++queries_;
    Neighbourhood* oldest = &neighbourhoods_.front();
    for (Neighbourhood& neighbourhood : neighbourhoods_) {
        if (neighbourhood.listed && holds(neighbourhood.low, neighbourhood.high, low, high)) {
            neighbourhood.lastUse = queries_;
            return &neighbourhood;
        }
        if (neighbourhood.lastUse < oldest->lastUse) oldest = &neighbourhood;
    }
    const btVector3 reach(kReach, kReach, kReach);
    // The last argument picks the rounding: down for the low corner, up for the high one. A query
    // from 10 to 12 metres on an axis lists 8 to 14, within the tree's bounds.
    tree().quantizeWithClamp(oldest->low, aabbMin - reach, 0);
    tree().quantizeWithClamp(oldest->high, aabbMax + reach, 1);
    oldest->leaves.clear();
    // A failed listing still takes the slot: its old leaves are gone, and with listed false no
    // later query matches it, so the caller walks the tree.
    oldest->listed = MeshRayLeaves::gatherQuantized(tree(), oldest->low, oldest->high, kMostLeaves, oldest->leaves);
    oldest->lastUse = queries_;
    return oldest->listed ? oldest : nullptr;
}

void NearbyLeavesMesh::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const {
    if (!nearBox_) {
        walk(callback, aabbMin, aabbMax);
        return;
    }
    NearBoxFilter filter(*callback, *nearBox_);
    walk(&filter, aabbMin, aabbMax);
}

void NearbyLeavesMesh::walk(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const {
    if (!listable_) {
        btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }
    // The query's box, quantized as the walk quantizes it.
    unsigned short low[3], high[3];
    tree().quantizeWithClamp(low, aabbMin, 0);
    tree().quantizeWithClamp(high, aabbMax, 1);
    const Neighbourhood* neighbourhood = neighbourhoodAround(low, high, aabbMin, aabbMax);
    if (!neighbourhood) {
        btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }
    const QuantizedNodeArray& nodes = tree().getQuantizedNodeArray();
    for (const int leaf : neighbourhood->leaves) {
        const btQuantizedBvhNode& node = nodes[leaf];
        // The list covers more than the query asked for, so each leaf is tested again against the
        // query's own box.
        if (!testQuantizedAabbAgainstQuantizedAabb(low, high, node.m_quantizedAabbMin, node.m_quantizedAabbMax))
            continue;
        btVector3 corners[3];
        MeshRayLeaves::readTriangle(*getMeshInterface(), node.getPartId(), node.getTriangleIndex(), corners);
        callback->processTriangle(corners, node.getPartId(), node.getTriangleIndex());
    }
}

}  // namespace ss
