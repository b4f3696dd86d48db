/*
 * Keeps a Bullet rigid body in step with a game object. Changed solids and added wheels mark the
 * body, and rebuild turns the solids into one compound around the centre of mass, then sets mass,
 * pose, triggers and wheels. In a step, beginStep picks up where the object is, the substeps apply
 * forces, limit fast motion and move the triggers, and endStep writes the simulated pose back and
 * clears the forces. The mass frame ties the object's pose to the body's, so it must be current
 * before either is derived from the other.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/CollisionObjectInfo.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayCallbacks.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SprungMass.h"
#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {

using bullet::toBt;
using bullet::toQuat;
using bullet::toVec3;

namespace {

// A body without solid colliders turns like a ball half a metre across.
constexpr float kShapelessInertiaPerKilogram = 0.4f * 0.25f * 0.25f;
// The swept sphere that stops fast bodies at walls fills most of the space between the centre
// of mass and the nearest face of the body's box.
constexpr float kSweptSphereFill = 0.8f;
// A centre of mass on or outside a face of the box would give a zero or negative radius, which
// sweepAhead takes to mean no sweep; this floor prevents that.
constexpr float kSmallestSweptSphere = 0.01f;

// Bullet keeps (1 - damping) to the power of the elapsed seconds, so this form leaves exp(-drag *
// seconds) of the speed however the time is divided. A drag of 1 gives about 0.63, leaving 37%
// after a second; negative drag counts as none.
float dampingPerSecond(float drag) { return 1.0f - std::exp(-std::max(0.0f, drag)); }

void removeFrom(std::vector<Collider*>& list, const Collider& collider) {
    list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
}

btVector3 axisFactors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return {hasAny(constraints, x) ? 0.0f : 1.0f, hasAny(constraints, y) ? 0.0f : 1.0f,
            hasAny(constraints, z) ? 0.0f : 1.0f};
}

}  // namespace

PhysicsBody::PhysicsBody(Rigidbody& owner, PhysicsWorld& world)
    : owner_(owner),
      world_(world),
      info_(std::make_unique<CollisionObjectInfo>()),
      empty_(std::make_unique<btEmptyShape>()) {
    info_->body = this;
    btRigidBody::btRigidBodyConstructionInfo construction(owner.mass(), nullptr, empty_.get(), btVector3(1, 1, 1));
    rigid_ = std::make_unique<btRigidBody>(construction);
    rigid_->setUserPointer(info_.get());
    rigid_->setLinearVelocity(toBt(owner.motion_.velocity));
    rigid_->setAngularVelocity(toBt(owner.motion_.angularVelocity));
    // Bullet calls a body slow when its speed is below these thresholds, and no speed is below
    // zero.
    rigid_->setSleepingThresholds(0.0f, 0.0f);
}

// Defined here because the header only declares the Bullet types. Members go in reverse order, so
// the rigid body is destroyed before the shapes and the info it points to.
PhysicsBody::~PhysicsBody() = default;

// Reports the motion type last applied to Bullet, which can lag behind the owner's setting until
// applyMassAndMotionType runs.
bool PhysicsBody::kinematic() const { return kinematicApplied_; }

// ---- parts ----------------------------------------------------------------------------------

void PhysicsBody::addSolid(Collider& collider) {
    solids_.push_back(&collider);
    needsRebuild_ = true;
}

void PhysicsBody::removeSolid(Collider& collider) {
    removeFrom(solids_, collider);
    needsRebuild_ = true;
}

// A trigger adds neither mass nor shape to the body, so there is no rebuild; its pose relative to
// the object is taken now for placeTriggers to use.
void PhysicsBody::addTrigger(Collider& collider) {
    triggers_.push_back(&collider);
    const Transform& object = owner_.transform();
    ColliderBinding& binding = *collider.binding_;
    relativePose(object.position(), object.rotation(), collider.transform(), collider.center, binding.position,
                 binding.rotation);
}

void PhysicsBody::removeTrigger(Collider& collider) { removeFrom(triggers_, collider); }

void PhysicsBody::addWheel(WheelCollider& wheel) {
    wheels_.push_back(&wheel);
    needsRebuild_ = true;
}

void PhysicsBody::removeWheel(WheelCollider& wheel) {
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &wheel), wheels_.end());
    // The remaining wheels already have their mount positions, so sharing the load out again is
    // enough. A new wheel gets its position in rebuild.
    updateSprungMasses();
}

// An index outside the list, such as a negative one, falls back to the first solid; null means the
// body has no solids.
Collider* PhysicsBody::solidAt(int index) const {
    if (solids_.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= solids_.size()) return solids_.front();
    return solids_[static_cast<std::size_t>(index)];
}

// ---- shape and mass ---------------------------------------------------------------------------

void PhysicsBody::rebuild() {
    btDiscreteDynamicsWorld& dynamics = world_.dynamics();
    // The body leaves the world while its shape and motion type change, and adding it again below
    // makes Bullet register it afresh with both.
    if (rigid_->isInWorld()) dynamics.removeRigidBody(rigid_.get());

    // Children in registration order, so that the same scene always builds the same body.
    std::sort(solids_.begin(), solids_.end(),
              [](const Collider* a, const Collider* b) { return a->binding_->id < b->binding_->id; });
    const Transform& object = owner_.transform();
    const Vec3 objectPosition = object.position();
    const Quat objectRotation = object.rotation();

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids_.size()));
    std::vector<btScalar> masses;
    float totalVolume = 0.0f;
    for (Collider* solid : solids_) {
        ColliderBinding& binding = *solid->binding_;
        relativePose(objectPosition, objectRotation, solid->transform(), solid->center, binding.position,
                     binding.rotation);
        compound->addChildShape(toBt(binding.position, binding.rotation), &binding.shape->shape());
        masses.push_back(binding.shape->volume());
        totalVolume += binding.shape->volume();
    }
    // The shares add up to 1, so the inertia computed from them is per kilogram. Volumes of 1 and
    // 3 give 0.25 and 0.75; if no solid has volume, all weigh the same.
    for (btScalar& m : masses) m = totalVolume > 0.0f ? m / totalVolume : 1.0f / static_cast<float>(masses.size());

    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(kShapelessInertiaPerKilogram, kShapelessInertiaPerKilogram, kShapelessInertiaPerKilogram);
    if (!solids_.empty()) compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    // A centre set by the owner replaces the origin alone; the axes and the inertia stay as
    // computed from the solids.
    if (!owner_.settings_.automaticCenterOfMass) principal.setOrigin(toBt(owner_.settings_.centerOfMass));
    massFrame_ = principal;
    massFrameInverse_ = principal.inverse();
    inertiaPerKilogram_ = inertia;

    // Children were added in the object's frame and move here into the mass frame. Passing false
    // puts off the bounds, which are recalculated once after the loop.
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        compound->updateChildTransform(i, massFrameInverse_ * compound->getChildTransform(i), false);
    }
    compound->recalculateLocalAabb();
    // Bullet must point at the new shape before the next line frees the old compound.
    rigid_->setCollisionShape(solids_.empty() ? static_cast<btCollisionShape*>(empty_.get()) : compound.get());
    compound_ = std::move(compound);

    applyMassAndMotionType();
    applyDamping();
    applyConstraints();
    applyMaterial();
    const btTransform pose = toBt(objectPosition, objectRotation) * massFrame_;
    rigid_->setWorldTransform(pose);
    // Bullet measures a kinematic body's motion from the interpolation pose, so leaving the old
    // one would turn the placement into velocity.
    rigid_->setInterpolationWorldTransform(pose);
    rigid_->updateInertiaTensor();
    configureContinuousCollision();
    rememberObjectPose();

    for (Collider* trigger : triggers_) {
        ColliderBinding& binding = *trigger->binding_;
        relativePose(objectPosition, objectRotation, trigger->transform(), trigger->center, binding.position,
                     binding.rotation);
    }
    // The sprung masses are worked out from the mount positions, so the wheels are placed first.
    placeWheels();
    updateSprungMasses();

    // Adding the body gives it the world's gravity, so the reset has to follow.
    dynamics.addRigidBody(rigid_.get());
    rigid_->setGravity(btVector3(0, 0, 0));  // the world applies gravity itself, see beginSubstep
    rigid_->forceActivationState(DISABLE_DEACTIVATION);
    placeTriggers();
    needsRebuild_ = false;
}

void PhysicsBody::applyMassAndMotionType() {
    kinematicApplied_ = owner_.isKinematic();
    const float mass = std::max(owner_.mass(), 1e-4f);
    // The flags are read before setMassProps and written after it, because a mass of zero makes
    // Bullet mark the body static, and a kinematic body must not keep that mark. The floor on mass
    // keeps a dynamic body from being taken for a static one.
    int flags = rigid_->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematicApplied_) {
        rigid_->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        rigid_->setMassProps(mass, inertiaPerKilogram_ * mass);
    }
    rigid_->setCollisionFlags(flags);
    rigid_->updateInertiaTensor();
}

void PhysicsBody::applyDamping() {
    rigid_->setDamping(dampingPerSecond(owner_.drag()), dampingPerSecond(owner_.angularDrag()));
}

void PhysicsBody::applyConstraints() {
    using C = RigidbodyConstraints;
    const C set = owner_.constraints();
    rigid_->setLinearFactor(axisFactors(set, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    rigid_->setAngularFactor(axisFactors(set, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
}

void PhysicsBody::applyMaterial() {
    // One Bullet body has one surface: that of its first solid collider.
    const PhysicMaterial material = solids_.empty() ? PhysicMaterial{} : solids_.front()->material;
    rigid_->setFriction(material.friction);
    rigid_->setRestitution(material.bounciness);
}

void PhysicsBody::configureContinuousCollision() {
    // Bullet sweeps only bodies with a single convex shape; these bodies are compounds, so the
    // sweep is done here (see sweepAhead) with a ball around the centre of mass.
    rigid_->setCcdMotionThreshold(0.0f);
    sweepRadius_ = 0.0f;
    tunnelGuard_.clear();
    if (solids_.empty() || kinematicApplied_) return;
    tunnelGuard_.measure(*compound_);
    btVector3 low, high;
    compound_->getAabb(btTransform::getIdentity(), low, high);
    // Distance from the centre of mass to the nearest face of the body's box.
    float reach = std::numeric_limits<float>::max();
    // The box is measured in the mass frame, so the origin is the centre of mass. Half sizes of 1,
    // 0.5 and 2 around it give a reach of 0.5 and a radius of 0.4.
    for (int axis = 0; axis < 3; ++axis) reach = std::min({reach, high[axis], -low[axis]});
    sweepRadius_ = std::max(kSmallestSweptSphere, kSweptSphereFill * reach);
}

void PhysicsBody::sweepAhead(float seconds) {
    if (sweepRadius_ <= 0.0f) return;
    btVector3 velocity = rigid_->getLinearVelocity();
    const btVector3 motion = velocity * seconds;
    // A body moving less than its ball's radius per substep meets everything in passing.
    if (motion.length2() <= sweepRadius_ * sweepRadius_) return;
    if (!tunnelGuard_.mayTunnel(rigid_->getWorldTransform().getBasis(), motion)) return;
    const btVector3 from = rigid_->getCenterOfMassPosition();
    const btVector3 to = from + motion;
    btSphereShape ball(sweepRadius_);
    ApproachSweepCallback sweep(from, to, QueryFilter{false, this});
    world_.dynamics().convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), sweep);
    if (!sweep.hasHit()) return;
    // Slow the approach so that the ball just reaches the surface this substep; the contact
    // takes over from there.
    const btVector3& normal = sweep.hit.normal;
    // Only the speed into the surface is cut; sliding along it is kept. At 50 m/s head-on over
    // 0.005 s the motion is 0.25 m; a hit at fraction 0.4 allows 20 m/s, so 30 is taken off.
    const float approach = -velocity.dot(normal);
    const float allowed = sweep.hit.fraction * -motion.dot(normal) / seconds;
    if (approach > allowed) {
        velocity += normal * (approach - allowed);
        rigid_->setLinearVelocity(velocity);
    }
}

Vec3 PhysicsBody::inertiaTensor() const {
    if (kinematicApplied_) return Vec3(0.0f);
    return toVec3(inertiaPerKilogram_ * std::max(owner_.mass(), 1e-4f));
}

void PhysicsBody::updateSprungMasses() {
    if (wheels_.empty()) return;
    std::vector<Vec2> positions;
    positions.reserve(wheels_.size());
    const Vec3 centreOfMass = toVec3(massFrame_.getOrigin());
    for (const WheelCollider* wheel : wheels_) {
        const Vec3 offset = wheel->state_->mountPosition - centreOfMass;
        positions.emplace_back(offset.x, offset.z);
    }
    std::vector<float> masses;
    // A kinematic body is not held up by its wheels, so they share a mass of zero. The result is
    // in the order of wheels_.
    SprungMass::distribute(positions, kinematicApplied_ ? 0.0f : owner_.mass(), masses);
    for (std::size_t i = 0; i < wheels_.size(); ++i) wheels_[i]->state_->sprungMass = masses[i];
}

void PhysicsBody::placeWheels() {
    const Transform& object = owner_.transform();
    const Vec3 position = object.position();
    const Quat rotation = object.rotation();
    for (WheelCollider* wheel : wheels_) {
        WheelState& state = *wheel->state_;
        relativePose(position, rotation, wheel->transform(), wheel->center, state.mountPosition, state.mountRotation);
    }
}

// ---- poses ------------------------------------------------------------------------------------

btTransform PhysicsBody::objectTransform() const { return rigid_->getWorldTransform() * massFrameInverse_; }

// Undoes the frame's position and rotation but no scale, so the offset stays in world lengths.
// With the frame at (10, 0, 0) turned 90 degrees about y, the point (10, 0, -1) becomes (1, 0, 0).
void PhysicsBody::relativePose(const Vec3& framePosition, const Quat& frameRotation, const Transform& transform,
                               const Vec3& localOffset, Vec3& position, Quat& rotation) {
    const Quat inverse = glm::inverse(frameRotation);
    position = inverse * (transform.transformPoint(localOffset) - framePosition);
    rotation = glm::normalize(inverse * transform.rotation());
}

void PhysicsBody::rememberObjectPose() {
    const Transform& object = owner_.transform();
    seenPosition_ = object.position();
    seenRotation_ = object.rotation();
}

void PhysicsBody::teleportToObject() {
    const Transform& object = owner_.transform();
    const btTransform pose = toBt(object.position(), object.rotation()) * massFrame_;
    rigid_->setWorldTransform(pose);
    rigid_->setInterpolationWorldTransform(pose);
    rigid_->updateInertiaTensor();
    // Both ends of the kinematic path move too, so a substep does not pull the body back towards
    // an old target.
    kinematicFrom_ = kinematicTo_ = pose;
    rememberObjectPose();
    placeTriggers();
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsBody::beginStep() {
    const Transform& object = owner_.transform();
    const Vec3 position = object.position();
    const Quat rotation = object.rotation();
    // An exact comparison works because endStep remembers the pose as the object reports it after
    // the write, so an object nobody touched compares equal.
    const bool moved = position != seenPosition_ || rotation != seenRotation_;
    if (kinematicApplied_) {
        // Travel from where the body is to where its object now is over the step's substeps;
        // Bullet derives the velocity that pushes dynamic bodies from each substep's move.
        kinematicFrom_ = rigid_->getWorldTransform();
        kinematicTo_ = toBt(position, rotation) * massFrame_;
        seenPosition_ = position;
        seenRotation_ = rotation;
    } else if (moved) {
        teleportToObject();
    }
}

void PhysicsBody::beginSubstep(float seconds, int substep, int substeps) {
    if (kinematicApplied_) {
        // Counting from one makes the last substep land on the target: four substeps give 0.25,
        // 0.5, 0.75 and 1.
        const float t = static_cast<float>(substep + 1) / static_cast<float>(substeps);
        btTransform pose;
        pose.setOrigin(kinematicFrom_.getOrigin().lerp(kinematicTo_.getOrigin(), t));
        pose.setRotation(kinematicFrom_.getRotation().slerp(kinematicTo_.getRotation(), t));
        rigid_->setWorldTransform(pose);
        velocityBeforeSubstep_ = (kinematicTo_.getOrigin() - kinematicFrom_.getOrigin()) /
                                 (seconds * static_cast<float>(substeps));
        return;
    }
    velocityBeforeSubstep_ = rigid_->getLinearVelocity();
}

void PhysicsBody::applyForces(float seconds, const btVector3& gravity) {
    if (kinematicApplied_) return;
    // Gravity and the step's forces go in as impulses before the wheels and contacts are
    // solved, so that tyre friction holds against them within the same substep.
    btVector3 impulse = force_ * seconds;
    // Dividing by the inverse mass multiplies by the mass: 2 kg over 0.005 s gets 0.01 times
    // gravity. Kinematic bodies, whose inverse mass is zero, have already returned.
    if (owner_.useGravity()) impulse += gravity * (seconds / rigid_->getInvMass());
    rigid_->applyCentralImpulse(impulse);
    rigid_->applyTorqueImpulse(torque_ * seconds);
}

void PhysicsBody::placeTriggers() {
    if (triggers_.empty()) return;
    const btTransform object = objectTransform();
    for (Collider* trigger : triggers_) {
        ColliderBinding& binding = *trigger->binding_;
        if (!binding.object) continue;
        // The pose comes from the Bullet body, since the object's own transform does not follow a
        // dynamic body until endStep.
        binding.object->setWorldTransform(object * toBt(binding.position, binding.rotation));
        world_.dynamics().updateSingleAabb(binding.object.get());
    }
}

void PhysicsBody::endStep() {
    // A kinematic object's pose belongs to the game, so it is not written back.
    if (!kinematicApplied_) {
        const btTransform pose = objectTransform();
        owner_.transform().setPositionAndRotation(toVec3(pose.getOrigin()), glm::normalize(toQuat(pose.getRotation())));
    }
    rememberObjectPose();
    // Cleared once per step, not per substep, so that each applyForces call of the step sees the
    // same force and torque.
    force_.setZero();
    torque_.setZero();
}

}  // namespace ss
