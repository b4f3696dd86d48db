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

// A Bullet callback (ray or sweep) from one point to another that only sees what the filter
// accepts.
template <typename Callback>
class FilteredQuery : public Callback {
public:
    FilteredQuery(const btVector3& from, const btVector3& to, QueryFilter filter)
        : from_(from), to_(to), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

protected:
    btVector3 from_, to_;
    QueryFilter filter_;
};

class ClosestRayCallback : public FilteredQuery<btCollisionWorld::RayResultCallback> {
public:
    using FilteredQuery::FilteredQuery;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    QueryHit hit;
};

class AllRaysCallback : public FilteredQuery<btCollisionWorld::RayResultCallback> {
public:
    AllRaysCallback(const btVector3& from, const btVector3& to, QueryFilter filter, std::vector<QueryHit>& hits)
        : FilteredQuery(from, to, filter), hits_(hits) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

private:
    std::vector<QueryHit>& hits_;
};

class ClosestSweepCallback : public FilteredQuery<btCollisionWorld::ConvexResultCallback> {
public:
    using FilteredQuery::FilteredQuery;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    QueryHit hit;
};

// The first surface a moving ball runs into, skipping those it moves away from or along.
class ApproachSweepCallback : public ClosestSweepCallback {
public:
    using ClosestSweepCallback::ClosestSweepCallback;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;
};

}  // namespace ss
