/*
 * Wraps Bullet's own box-against-mesh algorithm and narrows the triangles it is handed. create()
 * makes Bullet's algorithm first and wraps it only if the mesh is a NearbyLeavesMesh. The first
 * processCollision() runs unfiltered to learn the manifold; later runs set a near box on the mesh
 * for as long as the wrapped algorithm works. Time of impact and manifold queries pass straight
 * through.
 */
#include "platform/physics/SolidBoxMeshContact.h"

#include "platform/physics/NearbyLeavesMesh.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletCollisionCommon.h>

#include <new>

namespace ss {

namespace {

// Metres beyond the distance at which Bullet keeps a contact point that a triangle still counts
// as near: rounding never drops a triangle that would have made one.
constexpr btScalar kReachSlack = 0.01f;

}  // namespace

SolidBoxMeshContact::SolidBoxMeshContact(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* bullet,
                                         bool swapped)
    : btCollisionAlgorithm(info), bullet_(bullet), swapped_(swapped) {}

SolidBoxMeshContact::~SolidBoxMeshContact() {
    // Its memory goes back to the dispatcher, not to delete, so the destructor is called by hand,
    // and before the memory is freed.
    bullet_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(bullet_);
}

btCollisionAlgorithm* SolidBoxMeshContact::create(btCollisionAlgorithmCreateFunc& bulletCreate,
                                                  btCollisionAlgorithmConstructionInfo& info,
                                                  const btCollisionObjectWrapper* body0,
                                                  const btCollisionObjectWrapper* body1, bool swapped) {
    btCollisionAlgorithm* bullet = bulletCreate.CreateCollisionAlgorithm(info, body0, body1);
    const btCollisionObjectWrapper* mesh = swapped ? body0 : body1;
    // Any other mesh gets Bullet's algorithm unwrapped; the caller owns the result either way.
    if (!NearbyLeavesMesh::of(*mesh->getCollisionShape())) return bullet;
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SolidBoxMeshContact));
    return new (memory) SolidBoxMeshContact(info, bullet, swapped);
}

void SolidBoxMeshContact::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    // The reach below needs the manifold's breaking threshold, so runs stay unfiltered until a
    // manifold is known.
    if (!manifold_) {
        // Bullet's algorithm names its manifold to the result on its first run.
        bullet_->processCollision(body0, body1, dispatchInfo, resultOut);
        manifold_ = resultOut->getPersistentManifold();
        return;
    }
    const btCollisionObjectWrapper* box = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* mesh = swapped_ ? body0 : body1;
    const auto& boxShape = *static_cast<const btBoxShape*>(box->getCollisionShape());
    const NearbyLeavesMesh& meshShape = *NearbyLeavesMesh::of(*mesh->getCollisionShape());
    // The half extents below already include the box's margin, so only the mesh's is added here.
    // With a threshold of 0.02, no extra distance and a margin of 0.04, reach is 0.07 and a half
    // extent of 1 becomes 1.07.
    const btScalar reach = manifold_->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold +
                           meshShape.getMargin() + kReachSlack;
    // Takes mesh coordinates into the box's frame, where the box is axis-aligned about the origin.
    const NearbyLeavesMesh::NearBox near{box->getWorldTransform().inverse() * mesh->getWorldTransform(),
                                         boxShape.getHalfExtentsWithMargin() + btVector3(reach, reach, reach)};
    // Named so that it outlives the call below; a temporary would be gone before it.
    const NearbyLeavesMesh::NearBoxScope scope(meshShape, near);
    bullet_->processCollision(body0, body1, dispatchInfo, resultOut);
}

btScalar SolidBoxMeshContact::calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                                    const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    return bullet_->calculateTimeOfImpact(body0, body1, dispatchInfo, resultOut);
}

void SolidBoxMeshContact::getAllContactManifolds(btManifoldArray& manifolds) {
    bullet_->getAllContactManifolds(manifolds);
}

}  // namespace ss
