#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

class btCollisionAlgorithmCreateFunc;
class btPersistentManifold;

namespace ss {

// Bullet's collision algorithm for a solid box (a car's body) against a NearbyLeavesMesh, the
// same contacts as Bullet's own, cheaper. Bullet's runs a distance solve (GJK) against every
// triangle in the box's bounds that its plane does not hold off, and a body riding over the
// road has many such triangles (kerbs, run-off, the land beside the road) that lie well clear of
// the box. Here Bullet's own algorithm does the work, but the mesh hands it only the triangles
// an exact separating-axis test puts within a contact's reach of the box (the manifold's
// breaking distance, and some): the others would have given no contact point.
class SolidBoxMeshContact : public btCollisionAlgorithm {
public:
    // Takes `bullet`, Bullet's algorithm for the pair, over.
    SolidBoxMeshContact(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* bullet, bool swapped);
    ~SolidBoxMeshContact() override;
    SolidBoxMeshContact(const SolidBoxMeshContact&) = delete;
    SolidBoxMeshContact& operator=(const SolidBoxMeshContact&) = delete;

    // This algorithm for a box against a NearbyLeavesMesh (in the order given), else Bullet's own.
    static btCollisionAlgorithm* create(btCollisionAlgorithmCreateFunc& bulletCreate,
                                        btCollisionAlgorithmConstructionInfo& info,
                                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        bool swapped);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    btCollisionAlgorithm* bullet_;
    const btPersistentManifold* manifold_ = nullptr;  // Bullet's, known after its first run
    bool swapped_;                                    // the mesh is the pair's first object
};

}  // namespace ss
