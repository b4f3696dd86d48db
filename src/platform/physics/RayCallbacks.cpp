/*
 * Decides which objects a query sees and turns Bullet's raw hit reports into QueryHit records. The
 * filter runs first, through needsCollision, and hits on the objects that pass it reach an
 * addSingleResult. The value returned there goes back to Bullet as the fraction beyond which
 * further hits no longer matter. The closest-hit callbacks therefore shorten the query with each
 * hit they keep, while the one that collects every hit leaves the length alone.
 */
#include "platform/physics/RayCallbacks.h"

#include "platform/physics/CollisionObjectInfo.h"

namespace ss {

namespace {

QueryHit rayHit(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace, const btVector3& from,
                const btVector3& to) {
    QueryHit hit;
    hit.object = result.m_collisionObject;
    hit.fraction = result.m_hitFraction;
    // The fraction runs from 0 at `from` to 1 at `to`: with x going from 2 to 10, a fraction of
    // 0.25 gives x = 4.
    hit.point = from.lerp(to, result.m_hitFraction);
    hit.normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit.normal.safeNormalize();
    // Bullet puts a compound's child index where a mesh puts its triangle index.
    hit.part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return hit;
}

}  // namespace

// An object whose user pointer is empty is refused, so every object accepted here has a
// CollisionObjectInfo.
bool QueryFilter::accepts(const btCollisionObject* object) const {
    const auto* info = object ? static_cast<const CollisionObjectInfo*>(object->getUserPointer()) : nullptr;
    if (!info) return false;
    if (!hitTriggers && info->trigger) return false;
    // `ignore` is tested first because a null one means nothing is ignored; comparing alone would
    // drop each object whose info has a null body.
    return !(ignore && info->body == ignore);
}

btScalar ClosestRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // An equal fraction passes, so of two hits at the same distance the one reported later is
    // kept.
    if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    hit = rayHit(result, normalInWorldSpace, from_, to_);
    return result.m_hitFraction;
}

// Hits are appended in the order Bullet reports them, which need not be by distance; hits already
// in the caller's list stay. Setting m_collisionObject is what makes Bullet's hasHit() true.
btScalar AllRaysCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    m_collisionObject = result.m_collisionObject;
    hits_.push_back(rayHit(result, normalInWorldSpace, from_, to_));
    return m_closestHitFraction;  // keep looking along the whole ray
}

btScalar ClosestSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    hit.object = result.m_hitCollisionObject;
    hit.fraction = result.m_hitFraction;
    hit.point = result.m_hitPointLocal;  // Bullet reports the sweep's contact point in world space
    hit.normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit.normal.safeNormalize();
    hit.part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return result.m_hitFraction;
}

btScalar ApproachSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                      result.m_hitNormalLocal;
    // A normal facing the motion gives a negative product: moving by (10, 0, 0) into a wall with
    // normal (-1, 0, 0) gives -10 and counts, while a floor with normal (0, 1, 0) gives 0 and is
    // skipped. Returning the unchanged fraction lets the sweep go on to surfaces behind the
    // skipped one.
    if (normal.dot(to_ - from_) >= 0.0f) return m_closestHitFraction;
    return ClosestSweepCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace ss
