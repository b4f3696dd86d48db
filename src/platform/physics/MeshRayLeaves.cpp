/*
 * Speeds up many rays against one static triangle mesh by looking up the tree leaves near them
 * once. After qualifies accepts an object, gather moves a world box into mesh space and lists the
 * leaves it touches, and cast tests each ray against that list alone. The list holds node indices
 * into the tree, so it is good only for the same object with its tree and transform unchanged, and
 * only for rays that stay inside the gathered box.
 */
#include "platform/physics/MeshRayLeaves.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace ss {

namespace {

// Metres the box looked up is widened by in the mesh's own space, against the rounding of moving
// it there: more leaves listed cost a little, one missed would change a hit.
constexpr btScalar kLocalSlack = 0.001f;

// The cast is unchecked: the object's shape must already be known to be a triangle mesh. Constness
// is dropped because Bullet offers the tree only through a non-const call.
btBvhTriangleMeshShape& meshOf(const btCollisionObject& object) {
    return *static_cast<btBvhTriangleMeshShape*>(const_cast<btCollisionShape*>(object.getCollisionShape()));
}

// A triangle found along the ray goes to the caller's callback in world terms, as Bullet's own
// ray test of a mesh reports it.
class WorldTriangleHits : public btTriangleRaycastCallback {
public:
    // The ends of the ray are in mesh space, like the triangles. The caller's flags are passed on
    // so that options such as backface culling still apply.
    WorldTriangleHits(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                      const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, result.m_flags), result_(result), object_(object) {}

    // The returned fraction becomes the base class's new limit, so later triangles farther along
    // the ray are not reported.
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        // A normal is a direction, so only the rotation applies to it and not the object's
        // position.
        const btVector3 hitNormalWorld = object_.getWorldTransform().getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult hit(&object_, &shapeInfo, hitNormalWorld, hitFraction);
        return result_.addSingleResult(hit, true);
    }

private:
    btCollisionWorld::RayResultCallback& result_;
    const btCollisionObject& object_;
};

}  // namespace

// The shape type is tested before meshOf, whose cast relies on it.
bool MeshRayLeaves::qualifies(const btCollisionObject& object) {
    return object.isStaticObject() && object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
           qualifies(meshOf(object));
}

bool MeshRayLeaves::qualifies(const btBvhTriangleMeshShape& shape) {
    const btStridingMeshInterface* mesh = shape.getMeshInterface();
    btOptimizedBvh* tree = const_cast<btBvhTriangleMeshShape&>(shape).getOptimizedBvh();
    if (!tree || !tree->isQuantized() || !mesh) return false;
    // readTriangle uses the stored vertices as they are, so any other scale would put the
    // triangles in the wrong place. A single part also means that the format check on part 0 below
    // covers the whole mesh.
    if (mesh->getScaling() != btVector3(1, 1, 1) || mesh->getNumSubParts() != 1) return false;
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, triangleCount = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
    mesh->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                           triangleCount, indexType, 0);
    mesh->unLockReadOnlyVertexBase(0);
    return vertexType == PHY_FLOAT && indexType == PHY_INTEGER;
}

bool MeshRayLeaves::gather(const btCollisionObject& object, const btVector3& low, const btVector3& high,
                           std::size_t most, std::vector<int>& nodes) {
    btOptimizedBvh& tree = *meshOf(object).getOptimizedBvh();
    // The box in the mesh's own space: the bounds of its corners moved there.
    const btTransform toLocal = object.getWorldTransform().inverse();
    // Starts inside out, so that the first corner sets both bounds.
    btVector3 localLow(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), localHigh = -localLow;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks low or high on one axis: corner 5, binary 101, is
        // high x, low y, high z.
        const btVector3 point = toLocal(btVector3(corner & 1 ? high.x() : low.x(), corner & 2 ? high.y() : low.y(),
                                                  corner & 4 ? high.z() : low.z()));
        localLow.setMin(point);
        localHigh.setMax(point);
    }
    const btVector3 slack(kLocalSlack, kLocalSlack, kLocalSlack);
    unsigned short boxLow[3], boxHigh[3];
    // The last argument sets the rounding: 0 rounds down for the low corner and 1 rounds up for
    // the high one, so the quantized box never ends up smaller than the real one.
    tree.quantizeWithClamp(boxLow, localLow - slack, 0);
    tree.quantizeWithClamp(boxHigh, localHigh + slack, 1);
    return gatherQuantized(tree, boxLow, boxHigh, most, nodes);
}

bool MeshRayLeaves::gatherQuantized(const btQuantizedBvh& tree, const unsigned short* boxLow,
                                    const unsigned short* boxHigh, std::size_t most, std::vector<int>& nodes) {
    const QuantizedNodeArray& treeNodes = const_cast<btQuantizedBvh&>(tree).getQuantizedNodeArray();
    // The root's escape index is the size of the whole tree (one leaf alone has none).
    const int end = treeNodes[0].isLeafNode() ? 1 : treeNodes[0].getEscapeIndex();
    // The caller's list may already have entries; only those added here count towards the limit or
    // are removed on failure.
    const std::size_t first = nodes.size();
    for (int index = 0; index < end;) {
        const btQuantizedBvhNode& node = treeNodes[index];
        const bool overlap =
            testQuantizedAabbAgainstQuantizedAabb(boxLow, boxHigh, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        if (node.isLeafNode() && overlap) {
            // Tested before adding, so exactly most leaves are allowed. With a limit of 2, a third
            // leaf undoes the first two and the call fails.
            if (nodes.size() - first == most) {
                nodes.resize(first);
                return false;
            }
            nodes.push_back(index);
        }
        // Nodes lie in depth-first order, so one step forward enters a touched node's children or
        // passes a leaf. An untouched inner node is skipped with all below it: at index 4 with an
        // escape index of 7, the walk resumes at 11.
        index += overlap || node.isLeafNode() ? 1 : node.getEscapeIndex();
    }
    return true;
}

// Assumes the format qualifies has checked, float vertices and 32-bit indices. Both strides are in
// bytes, hence the arithmetic on byte pointers.
void MeshRayLeaves::readTriangle(const btStridingMeshInterface& mesh, int part, int triangle, btVector3 (&corners)[3]) {
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, triangleCount = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
    mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                          triangleCount, indexType, part);
    const auto* index = reinterpret_cast<const unsigned int*>(indices + triangle * indexStride);
    for (int corner = 2; corner >= 0; --corner) {
        const auto* vertex = reinterpret_cast<const float*>(vertices + index[corner] * vertexStride);
        corners[corner] = btVector3(vertex[0], vertex[1], vertex[2]);
    }
    mesh.unLockReadOnlyVertexBase(part);
}

// A ray whose box lies in the gathered box meets, of the whole tree, only leaves listed; and it
// meets a leaf only when it passes the leaf's own tests, which every node above the leaf then
// passes too (their boxes hold the leaf's). So testing the listed leaves in order is the walk.
void MeshRayLeaves::cast(const btCollisionObject& object, const int* nodes, std::size_t count, const btVector3& from,
                         const btVector3& to, btCollisionWorld::RayResultCallback& result) {
    btBvhTriangleMeshShape& shape = meshOf(object);
    btOptimizedBvh& tree = *shape.getOptimizedBvh();
    const btTransform toLocal = object.getWorldTransform().inverse();
    const btVector3 source = toLocal * from;
    const btVector3 target = toLocal * to;
    WorldTriangleHits triangles(source, target, result, object);
    // Starting from the caller's closest hit keeps triangles beyond it from being reported.
    triangles.m_hitFraction = result.m_closestHitFraction;

    btVector3 direction = target - source;
    direction.safeNormalize();
    // The direction has unit length, so this is the length of the ray: from the origin to (3, 0,
    // 4) the direction is (0.6, 0, 0.8) and the result 5.
    const btScalar lambdaMax = direction.dot(target - source);
    btVector3 inverse;
    // A ray that does not move along an axis gets a huge value in place of a division by zero.
    for (int axis = 0; axis < 3; ++axis)
        inverse[axis] = direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
    // Tells the box test which bound the ray meets first on each axis: the low one normally, the
    // high one when travelling in the negative direction.
    unsigned int sign[3] = {inverse[0] < 0.0, inverse[1] < 0.0, inverse[2] < 0.0};
    btVector3 rayLow = source, rayHigh = source;
    rayLow.setMin(target);
    rayHigh.setMax(target);
    unsigned short queryLow[3], queryHigh[3];
    tree.quantizeWithClamp(queryLow, rayLow, 0);
    tree.quantizeWithClamp(queryHigh, rayHigh, 1);

    const QuantizedNodeArray& treeNodes = tree.getQuantizedNodeArray();
    const btStridingMeshInterface& mesh = *shape.getMeshInterface();
    for (std::size_t i = 0; i < count; ++i) {
        const btQuantizedBvhNode& node = treeNodes[nodes[i]];
        // The cheap integer test of the ray's whole box comes first and spares most distant leaves
        // the exact test below.
        if (!testQuantizedAabbAgainstQuantizedAabb(queryLow, queryHigh, node.m_quantizedAabbMin,
                                                   node.m_quantizedAabbMax))
            continue;
        btVector3 bounds[2] = {tree.unQuantize(node.m_quantizedAabbMin), tree.unQuantize(node.m_quantizedAabbMax)};
        btScalar enter = 1.0;
        // The box is tested against the full length of the ray, not the closest hit so far;
        // processTriangle does that narrowing through its hit fraction.
        if (!btRayAabb2(source, inverse, sign, bounds, enter, 0.0f, lambdaMax)) continue;
        btVector3 corners[3];
        readTriangle(mesh, node.getPartId(), node.getTriangleIndex(), corners);
        triangles.processTriangle(corners, node.getPartId(), node.getTriangleIndex());
    }
}

}  // namespace ss
