#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace ss {

struct CollisionObjectInfo;

// Which collision objects Bullet should test against each other, as a common game engine
// would: a dynamic solid meets everything; a trigger meets anything as long as one of the two
// moves with a body; two static or kinematic solids never meet; the parts of one body never
// meet each other.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    static bool meet(const CollisionObjectInfo& a, const CollisionObjectInfo& b);
};

}  // namespace ss
