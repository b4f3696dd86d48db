#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

namespace ss {

class PhysicsBody;

// Bullet query callbacks that skip what the caller does not want (trigger volumes, the body
// a wheel belongs to) and remember which part of a compound or mesh was hit.
struct QueryFilter {
    bool hitTriggers = true;
    const PhysicsBody* ignore = nullptr;

    bool accepts(const btCollisionObject* object) const;
};

// What a query hit, in Bullet's terms.
struct QueryHit {
    const btCollisionObject* object = nullptr;
    btScalar fraction = 1.0f;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};  // world space, facing the query
    int part = -1;              // compound child or triangle index
};

class ClosestRayCallback : public btCollisionWorld::RayResultCallback {
public:
    ClosestRayCallback(const btVector3& from, const btVector3& to, QueryFilter filter);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    QueryHit hit;

private:
    btVector3 from_, to_;
    QueryFilter filter_;
};

class AllRaysCallback : public btCollisionWorld::RayResultCallback {
public:
    AllRaysCallback(const btVector3& from, const btVector3& to, QueryFilter filter, std::vector<QueryHit>& hits);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

private:
    btVector3 from_, to_;
    QueryFilter filter_;
    std::vector<QueryHit>& hits_;
};

class ClosestSweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    ClosestSweepCallback(const btVector3& from, const btVector3& to, QueryFilter filter);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    QueryHit hit;

private:
    btVector3 from_, to_;
    QueryFilter filter_;
};

}  // namespace ss
