#include "platform/physics/PreciseRayTest.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace ss {

namespace {

struct BoxEntry {
    btScalar fraction;
    btVector3 normal;  // world space, out of the face the ray enters through
};

// Where the ray from `from` to `to` enters the box, as a fraction of the ray; none when it misses
// the box or starts inside it (as Bullet, a ray does not see what it starts in).
std::optional<BoxEntry> enterBox(const btBoxShape& box, const btTransform& placed, const btVector3& from,
                                 const btVector3& to) {
    const btTransform toLocal = placed.inverse();
    const btVector3 start = toLocal(from);
    const btVector3 along = toLocal(to) - start;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = 0.0f;
    btScalar leave = 1.0f;
    int enterAxis = -1;
    btScalar enterSide = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (btFabs(along[axis]) < SIMD_EPSILON) {
            if (start[axis] < -half[axis] || start[axis] > half[axis]) return std::nullopt;
            continue;
        }
        btScalar near = (-half[axis] - start[axis]) / along[axis];
        btScalar far = (half[axis] - start[axis]) / along[axis];
        btScalar side = -1.0f;  // in through the face on the axis' negative side
        if (near > far) {
            std::swap(near, far);
            side = 1.0f;
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
            enterSide = side;
        }
        leave = std::min(leave, far);
        if (enter > leave) return std::nullopt;
    }
    if (enterAxis < 0) return std::nullopt;
    btVector3 normal(0.0f, 0.0f, 0.0f);
    normal[enterAxis] = enterSide;
    return BoxEntry{enter, placed.getBasis() * normal};
}

}  // namespace

PreciseRayTest::PreciseRayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
    : from_(from),
      to_(to),
      fromTransform_(btQuaternion::getIdentity(), from),
      toTransform_(btQuaternion::getIdentity(), to),
      result_(result) {
    const btVector3 direction = (to - from).normalized();
    for (int axis = 0; axis < 3; ++axis) {
        m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
        m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
    }
    m_lambda_max = direction.dot(to - from);
}

void PreciseRayTest::run(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                         btCollisionWorld::RayResultCallback& result) {
    PreciseRayTest candidates(from, to, result);
    world.getBroadphase()->rayTest(from, to, candidates);
}

bool PreciseRayTest::reaches(const btVector3& low, const btVector3& high) const {
    const btVector3 bounds[2] = {low, high};
    btScalar enter = 1.0f;
    return btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, enter, 0.0f, m_lambda_max);
}

// The broadphase's candidates along the ray, each tested as Bullet's own ray test does, boxes
// excepted.
bool PreciseRayTest::wants(const btBroadphaseProxy* proxy) const {
    if (result_.m_closestHitFraction == 0.0f) return false;  // nothing can be nearer
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    return result_.needsCollision(object->getBroadphaseHandle());
}

bool PreciseRayTest::process(const btBroadphaseProxy* proxy) {
    if (result_.m_closestHitFraction == 0.0f) return false;  // nothing can be nearer
    if (!wants(proxy)) return true;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        btCollisionWorld::rayTestSingle(fromTransform_, toTransform_, object, shape, object->getWorldTransform(),
                                        result_);
        return true;
    }
    const std::optional<BoxEntry> entry =
        enterBox(*static_cast<const btBoxShape*>(shape), object->getWorldTransform(), from_, to_);
    if (entry && entry->fraction < result_.m_closestHitFraction) {
        btCollisionWorld::LocalRayResult hit(object, nullptr, entry->normal, entry->fraction);
        result_.addSingleResult(hit, true);
    }
    return true;
}

}  // namespace ss
