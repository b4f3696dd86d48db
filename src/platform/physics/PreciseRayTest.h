#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace ss {

// Bullet's ray test, except that a ray meets a box collider through an exact slab test. Bullet
// meets a box through an iterative convex cast, which on boxes of a few hundred metres and more
// misses at random points: a wheel found no ground on a 2 km slab. Every other shape (meshes,
// spheres, capsules, compounds) goes through Bullet's own test unchanged.
class PreciseRayTest {
public:
    static void run(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& result);
};

}  // namespace ss
