#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btVector3.h>

class btPersistentManifold;

namespace ss {

// Whether a box and a triangle share volume (touching is not overlapping). The triangle's
// corners are given in the box's frame, the box by its half extents around that frame's origin.
bool boxOverlapsTriangle(const btVector3& halfExtents, const btVector3& a, const btVector3& b, const btVector3& c);

// Bullet's collision algorithm for a trigger box against a triangle mesh. A trigger only asks
// whether the two overlap, so instead of Bullet's contact generation (a distance solve against
// every triangle in the box's bounds: most of the cost of a car's damage trigger riding over the
// road) each triangle in the bounds gets an exact separating-axis test, until one overlaps.
// Each step's manifold then holds one point, of negative distance, or none.
class TriggerMeshOverlap : public btCollisionAlgorithm {
public:
    TriggerMeshOverlap(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* box,
                       const btCollisionObjectWrapper* mesh, bool swapped);
    ~TriggerMeshOverlap() override;
    TriggerMeshOverlap(const TriggerMeshOverlap&) = delete;
    TriggerMeshOverlap& operator=(const TriggerMeshOverlap&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Makes this algorithm for a trigger box against a mesh (in either order) and a
    // SolidBoxMeshContact for a solid box against one; `fallback`, Bullet's own, for the rest.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        CreateFunc(btCollisionAlgorithmCreateFunc* fallback, bool swapped);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        btCollisionAlgorithmCreateFunc* fallback_;
    };

private:
    btPersistentManifold* manifold_;
    bool swapped_;  // the mesh is the pair's first object
};

}  // namespace ss
