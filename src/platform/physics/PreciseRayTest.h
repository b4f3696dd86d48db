#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace ss {

// Bullet's ray test, except that a ray meets a box collider through an exact slab test. Bullet
// meets a box through an iterative convex cast, which on boxes of a few hundred metres and more
// misses at random points: a wheel found no ground on a 2 km slab. Every other shape (meshes,
// spheres, capsules, compounds) goes through Bullet's own test unchanged.
//
// An instance is the broadphase's callback for one ray: `run` walks the whole broadphase with it;
// a RayBatch hands it the leaves it looked up once for several rays.
class PreciseRayTest : public btBroadphaseRayCallback {
public:
    PreciseRayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);

    static void run(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& result);

    // Whether the ray reaches a broadphase box from `low` to `high`, judged as the broadphase's own
    // walk judges its boxes.
    bool reaches(const btVector3& low, const btVector3& high) const;
    bool process(const btBroadphaseProxy* proxy) override;
    // Whether process would test the proxy's object at all: something nearer may yet be found
    // and the result callback wants the object.
    bool wants(const btBroadphaseProxy* proxy) const;

    const btVector3& from() const { return from_; }

private:
    btVector3 from_, to_;
    btTransform fromTransform_, toTransform_;
    btCollisionWorld::RayResultCallback& result_;
};

}  // namespace ss
