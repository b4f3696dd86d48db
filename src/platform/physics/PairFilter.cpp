/*
 * Decides before any contact is computed whether two collision objects may meet, using the info on
 * their user pointers.
 */
#include "platform/physics/PairFilter.h"

#include "platform/physics/CollisionObjectInfo.h"
#include "platform/physics/PhysicsBody.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace ss {

namespace {

bool dynamicSolid(const CollisionObjectInfo& info) { return !info.trigger && info.body && !info.body->kinematic(); }

const CollisionObjectInfo* infoOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const CollisionObjectInfo*>(object->getUserPointer()) : nullptr;
}

}  // namespace

bool PairFilter::meet(const CollisionObjectInfo& a, const CollisionObjectInfo& b) {
    // Comes first, since a dynamic body's solids would otherwise pass the next test against its
    // own triggers.
    if (a.body && a.body == b.body) return false;
    if (dynamicSolid(a) || dynamicSolid(b)) return true;
    // A fixed trigger thus meets a kinematic solid, but two fixed triggers do not meet.
    if (a.trigger || b.trigger) return a.body || b.body;
    return false;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const CollisionObjectInfo* a = infoOf(proxy0);
    const CollisionObjectInfo* b = infoOf(proxy1);
    if (!a || !b) return true;  // objects the world did not make: Bullet's own rules
    return meet(*a, *b);
}

}  // namespace ss
