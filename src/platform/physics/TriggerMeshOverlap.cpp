#include "platform/physics/TriggerMeshOverlap.h"

#include "platform/physics/SolidBoxMeshContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <new>

namespace ss {

namespace {

// A cross product this short is no direction to separate along.
constexpr btScalar kDegenerateAxis2 = 1e-12f;

btVector3 absolute(const btVector3& v) { return v.absolute(); }

// The three projections of the corners lie wholly beyond the box's reach along `axis`.
bool separatedAlong(const btVector3& axis, const btVector3& halfExtents, const btVector3& a, const btVector3& b,
                    const btVector3& c) {
    const btScalar pa = axis.dot(a), pb = axis.dot(b), pc = axis.dot(c);
    const btScalar reach = halfExtents.dot(absolute(axis));
    return std::min({pa, pb, pc}) >= reach || std::max({pa, pb, pc}) <= -reach;
}

// Reports whether any triangle handed to it overlaps the box; stops testing once one does.
class OverlapCallback : public btTriangleCallback {
public:
    OverlapCallback(const btTransform& meshToBox, const btVector3& halfExtents)
        : meshToBox_(meshToBox), halfExtents_(halfExtents) {}

    void processTriangle(btVector3* corners, int part, int index) override {
        if (found) return;
        if (!boxOverlapsTriangle(halfExtents_, meshToBox_(corners[0]), meshToBox_(corners[1]), meshToBox_(corners[2])))
            return;
        found = true;
        this->part = part;
        triangle = index;
    }

    bool found = false;
    int part = 0;
    int triangle = 0;

private:
    btTransform meshToBox_;
    btVector3 halfExtents_;
};

}  // namespace

bool boxOverlapsTriangle(const btVector3& halfExtents, const btVector3& a, const btVector3& b, const btVector3& c) {
    // The box's faces.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::min({a[axis], b[axis], c[axis]}) >= halfExtents[axis]) return false;
        if (std::max({a[axis], b[axis], c[axis]}) <= -halfExtents[axis]) return false;
    }
    const btVector3 edges[3] = {b - a, c - b, a - c};
    // The triangle's plane.
    const btVector3 normal = edges[0].cross(edges[1]);
    if (normal.length2() > kDegenerateAxis2 && separatedAlong(normal, halfExtents, a, b, c)) return false;
    // Each box axis crossed with each edge.
    const btVector3 boxAxes[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
    for (const btVector3& boxAxis : boxAxes) {
        for (const btVector3& edge : edges) {
            const btVector3 axis = boxAxis.cross(edge);
            if (axis.length2() > kDegenerateAxis2 && separatedAlong(axis, halfExtents, a, b, c)) return false;
        }
    }
    return true;
}

TriggerMeshOverlap::TriggerMeshOverlap(const btCollisionAlgorithmConstructionInfo& info,
                                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                       bool swapped)
    : btCollisionAlgorithm(info),
      // Made with the algorithm, as Bullet's own mesh algorithm does, so that the dispatcher's
      // manifolds stay in the same order as with Bullet's.
      manifold_(m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject())),
      swapped_(swapped) {}

TriggerMeshOverlap::~TriggerMeshOverlap() {
    m_dispatcher->clearManifold(manifold_);
    m_dispatcher->releaseManifold(manifold_);
}

void TriggerMeshOverlap::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                          const btDispatcherInfo& /*dispatchInfo*/, btManifoldResult* /*resultOut*/) {
    manifold_->clearManifold();
    const btCollisionObjectWrapper* box = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* mesh = swapped_ ? body0 : body1;
    const auto* boxShape = static_cast<const btBoxShape*>(box->getCollisionShape());
    const auto* meshShape = static_cast<const btConcaveShape*>(mesh->getCollisionShape());
    const btTransform boxInMesh = mesh->getWorldTransform().inverse() * box->getWorldTransform();
    btVector3 low, high;
    boxShape->getAabb(boxInMesh, low, high);
    OverlapCallback overlap(boxInMesh.inverse(), boxShape->getHalfExtentsWithMargin());
    meshShape->processAllTriangles(&overlap, low, high);
    if (!overlap.found) return;
    // Where exactly the two overlap matters to no one: one point at the box's centre.
    const btVector3 centre = box->getWorldTransform().getOrigin();
    const btVector3 up = mesh->getWorldTransform().getBasis().getColumn(1);
    btManifoldPoint point(box->getWorldTransform().invXform(centre), mesh->getWorldTransform().invXform(centre), up,
                          -SIMD_EPSILON);
    point.m_positionWorldOnA = point.m_positionWorldOnB = centre;
    point.m_partId1 = overlap.part;
    point.m_index1 = overlap.triangle;
    if (swapped_) {
        std::swap(point.m_localPointA, point.m_localPointB);
        std::swap(point.m_partId0, point.m_partId1);
        std::swap(point.m_index0, point.m_index1);
        point.m_normalWorldOnB = -up;
    }
    manifold_->addManifoldPoint(point);
}

btScalar TriggerMeshOverlap::calculateTimeOfImpact(btCollisionObject* /*body0*/, btCollisionObject* /*body1*/,
                                                   const btDispatcherInfo& /*dispatchInfo*/,
                                                   btManifoldResult* /*resultOut*/) {
    return 1.0f;  // a trigger stops nothing
}

void TriggerMeshOverlap::getAllContactManifolds(btManifoldArray& manifolds) { manifolds.push_back(manifold_); }

TriggerMeshOverlap::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc* fallback, bool swapped)
    : fallback_(fallback) {
    m_swapped = swapped;
}

btCollisionAlgorithm* TriggerMeshOverlap::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    const btCollisionObjectWrapper* box = m_swapped ? body1 : body0;
    // A box that is a trigger's own object; a box inside a body's compound is a solid.
    const bool trigger = box->getCollisionShape() == box->getCollisionObject()->getCollisionShape() &&
                         !box->getCollisionObject()->hasContactResponse();
    if (!trigger) return SolidBoxMeshContact::create(*fallback_, info, body0, body1, m_swapped);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerMeshOverlap));
    return new (memory) TriggerMeshOverlap(info, body0, body1, m_swapped);
}

}  // namespace ss
