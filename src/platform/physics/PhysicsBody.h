#pragma once

#include "platform/core/Math.h"
#include "platform/physics/TunnelGuard.h"

#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

class btCompoundShape;
class btEmptyShape;
class btRigidBody;

namespace ss {

class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;
class WheelCollider;
struct CollisionObjectInfo;

// The Bullet side of a Rigidbody: one btRigidBody whose compound shape holds the body's solid
// colliders, the trigger colliders that ride along with it, and the wheels that hold it up.
// Bullet puts a body's origin at its centre of mass on its principal axes; the mass frame is
// that origin as seen from the object, so the object's pose is the body's times its inverse.
// Owned by the Rigidbody; listed by the world while it is in it.
class PhysicsBody {
public:
    PhysicsBody(Rigidbody& owner, PhysicsWorld& world);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Rigidbody& owner() const { return owner_; }
    PhysicsWorld& world() const { return world_; }
    btRigidBody& rigid() const { return *rigid_; }
    bool kinematic() const;

    // Parts. Solids and wheels change the body's shape or mass: the world rebuilds it before
    // the next step.
    void addSolid(Collider& collider);
    void removeSolid(Collider& collider);
    void addTrigger(Collider& collider);
    void removeTrigger(Collider& collider);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);
    const std::vector<Collider*>& solids() const { return solids_; }
    const std::vector<Collider*>& triggers() const { return triggers_; }
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    // Counts the wheel model's substeps, which alternate the order the tyres are solved in.
    unsigned& wheelPass() { return wheelPass_; }
    // The solid collider behind compound child `index` (Bullet's contact and ray reports).
    Collider* solidAt(int index) const;
    bool needsRebuild() const { return needsRebuild_; }
    void markForRebuild() { needsRebuild_ = true; }
    // Shape, mass frame, inertia and sweep radius from the current parts and settings; puts
    // the body (back) into the Bullet world at its object's pose.
    void rebuild();

    // Settings pushed from the Rigidbody.
    void applyMassAndMotionType();
    void applyDamping();
    void applyConstraints();
    void updateSprungMasses();

    const btTransform& massFrame() const { return massFrame_; }
    btTransform objectTransform() const;
    Vec3 inertiaTensor() const;
    // Places the body where its object is, keeping its velocities.
    void teleportToObject();

    // The physics step, driven by the world.
    void beginStep();
    void beginSubstep(float seconds, int substep, int substeps);
    // The step's forces and gravity for `seconds` of a substep (the wheels' share of it).
    void applyForces(float seconds, const btVector3& gravity);
    void placeTriggers();
    // Keeps a fast body from passing through anything thinner than its motion in one substep;
    // only a body that could tunnel (TunnelGuard) sweeps.
    void sweepAhead(float seconds);
    void endStep();
    void accumulateForce(const btVector3& force) { force_ += force; }
    void accumulateTorque(const btVector3& torque) { torque_ += torque; }
    // Linear velocity at the start of the current substep, before contacts changed it.
    const btVector3& velocityBeforeSubstep() const { return velocityBeforeSubstep_; }

    // The pose of `transform` (plus a local offset) in the frame of `position`, `rotation`.
    static void relativePose(const Vec3& framePosition, const Quat& frameRotation, const Transform& transform,
                             const Vec3& localOffset, Vec3& position, Quat& rotation);

private:
    void configureContinuousCollision();
    void applyMaterial();
    void placeWheels();
    void rememberObjectPose();

    Rigidbody& owner_;
    PhysicsWorld& world_;
    std::unique_ptr<CollisionObjectInfo> info_;
    std::unique_ptr<btEmptyShape> empty_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> rigid_;
    std::vector<Collider*> solids_;  // compound child i is solids_[i]
    std::vector<Collider*> triggers_;
    std::vector<WheelCollider*> wheels_;
    btTransform massFrame_ = btTransform::getIdentity();
    btTransform massFrameInverse_ = btTransform::getIdentity();
    btVector3 inertiaPerKilogram_{0.1f, 0.1f, 0.1f};
    float sweepRadius_ = 0.0f;  // 0: the body does not sweep
    TunnelGuard tunnelGuard_;
    unsigned wheelPass_ = 0;
    bool kinematicApplied_ = false;
    bool needsRebuild_ = true;
    // The object's pose as last written or read, to notice game code moving it.
    Vec3 seenPosition_{0.0f};
    Quat seenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    btTransform kinematicFrom_ = btTransform::getIdentity();
    btTransform kinematicTo_ = btTransform::getIdentity();
    btVector3 force_{0, 0, 0};
    btVector3 torque_{0, 0, 0};
    btVector3 velocityBeforeSubstep_{0, 0, 0};
};

}  // namespace ss
