#pragma once

#include "platform/core/Math.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class btDbvtBroadphase;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace ss {

class Collider;
class Log;
class PairFilter;
class PhysicsBody;
class RayBatch;
struct TriggerMeshOverlapCreators;
class Rigidbody;
class WheelCollider;
struct QueryHit;

// The simulation of one scene on Bullet: its bodies, colliders and wheels, the fixed step and
// its substeps, trigger and contact reports, and ray queries. Components join it themselves
// when they are enabled and leave when disabled; a world that ends first lets go of them.
// The same scene, driven the same way, always simulates the same.
class PhysicsWorld {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Log& log, const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Log& log() const { return log_; }
    Vec3 gravity() const { return settings_.gravity; }
    void setGravity(const Vec3& gravity) { settings_.gravity = gravity; }
    int substeps() const { return settings_.substeps; }
    int wheelSubsteps() const { return settings_.wheelSubsteps; }

    // Advances the simulation by `seconds` and gathers the reports of the step.
    void step(float seconds);
    // Hands the last step's trigger and contact reports to the components.
    void deliverEvents();

    // The nearest collider along the ray within maxDistance. Trigger volumes are hit unless
    // hitTriggers is false; a collider the ray starts inside is not.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 bool hitTriggers = true);
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                      bool hitTriggers = true);
    // The nearest collider along the ray that is not part of `ignored` (a car looking out from
    // inside its own body): what raycastAll would list first after the body's own colliders, without
    // gathering the rest. Trigger volumes are hit.
    bool raycastPast(const Rigidbody* ignored, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                     float maxDistance);
    // For several rays that lie close together (a car's wheels, its feelers): what lies in the box
    // from `low` to `high` around them is looked up once, and each ray inside the box meets only
    // that, finding what it would find alone. Good while the scope lives; nothing may be added to
    // the world, removed or moved meanwhile.
    class NearbyScope {
    public:
        explicit NearbyScope(PhysicsWorld& world) : world_(world) {}
        ~NearbyScope();
        NearbyScope(const NearbyScope&) = delete;
        NearbyScope& operator=(const NearbyScope&) = delete;

    private:
        PhysicsWorld& world_;
    };
    [[nodiscard]] NearbyScope gatherNear(const Vec3& low, const Vec3& high);
    // Every collider along the ray, nearest first; returns how many.
    std::size_t raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                           float maxDistance = kUnlimited, bool hitTriggers = true);
    // The first collider a ball of `radius` meets when moved along the ray.
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance = kUnlimited, bool hitTriggers = true);

    // Membership, called by the components from onEnable / onDisable.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(WheelCollider& wheel);
    void remove(WheelCollider& wheel);

    // For the physics classes.
    btDiscreteDynamicsWorld& dynamics() const { return *dynamics_; }
    struct GroundContact {
        Vec3 point{0.0f};
        Vec3 normal{0.0f};  // smoothed across triangles on a mesh
        Collider* collider = nullptr;
        btRigidBody* body = nullptr;  // a body under the wheel that moves, if any
    };
    // The solid ground along a wheel's ray, ignoring triggers and the wheel's own body.
    bool probeGround(const Vec3& from, const Vec3& to, const PhysicsBody& own, GroundContact& ground) const;

private:
    void placePending();
    void placeCollider(Collider& collider, PhysicsBody* body);
    bool placeWheel(WheelCollider& wheel);
    void releaseCollider(Collider& collider);
    void followMovedColliders();
    void attachOwnObject(Collider& collider, PhysicsBody* body, bool trigger);
    void destroyOwnObject(Collider& collider);
    bool castRay(const Vec3& origin, const Vec3& direction, float maxDistance, bool hitTriggers,
                 const PhysicsBody* ignored, QueryHit& hit) const;
    RaycastHit toHit(const QueryHit& hit, const Vec3& origin) const;
    static Collider* colliderOf(const btCollisionObject& object, int part);

    Log& log_;
    PhysicsSettings settings_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<TriggerMeshOverlapCreators> triggerMeshOverlap_;  // see TriggerMeshOverlap
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<PairFilter> pairFilter_;
    ContactTracker tracker_;

    std::vector<PhysicsBody*> bodies_;  // in registration order
    std::vector<Collider*> colliders_;  // in registration order
    std::vector<Collider*> pendingColliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<WheelCollider*> pendingWheels_;
    std::vector<QueryHit> queryHits_;   // reused by raycastAll
    std::unique_ptr<RayBatch> nearby_;  // see gatherNear
    std::uint32_t nextColliderId_ = 1;
};

}  // namespace ss
