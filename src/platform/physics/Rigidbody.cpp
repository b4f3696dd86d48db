/*
 * Holds a body's settings and motion, and passes changes on to its PhysicsBody for as long as it
 * has one. Without one, setters only store their value and getters answer from the stored values
 * or the object's transform. Enabling asks the engine's physics world to add the component,
 * disabling or destroying it has the world remove it. Mass, damping and constraints are applied to
 * a live body straight away, whereas a new centre of mass or a kinematic switch marks it for a
 * rebuild. Forces are brought to newtons or newton seconds first, then applied at once or
 * accumulated, depending on the mode.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace ss {

using bullet::toBt;
using bullet::toQuat;
using bullet::toVec3;

namespace {

// The lower bound keeps the mass above zero, which addForce relies on when it divides by it.
constexpr float kLightest = 1e-4f;
constexpr float kHeaviest = 1e9f;

// Guards the vector setters and forces: a single NaN or infinity let into a velocity would spread
// through every later calculation with it.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Forces that come with a mass-free meaning (accelerations, velocity changes) in newtons or
// newton seconds.
bool actsAtOnce(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
// VelocityChange answers yes to both questions: it is scaled by the mass and then applied as an
// impulse.
bool ignoresMass(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

}  // namespace

// The constructors and destructor are defined here, where PhysicsBody is a complete type, because
// the header only declares it and body_ holds a unique_ptr to it.
Rigidbody::Rigidbody() = default;
Rigidbody::Rigidbody(const Rigidbody& original) = default;

Rigidbody::~Rigidbody() {
    // The world normally lets go in onDisable; this covers a body deleted without it.
    if (PhysicsWorld* physics = world()) physics->remove(*this);
}

PhysicsWorld* Rigidbody::world() const { return *body_ ? &(*body_)->world() : nullptr; }

void Rigidbody::onEnable() {
    if (PhysicsWorld* physics = PhysicsSystem::worldOf(engine())) physics->add(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* physics = world()) physics->remove(*this);
}

// ---- settings ---------------------------------------------------------------------------------

void Rigidbody::setMass(float kilograms) {
    // This has to come before the clamp, since std::clamp hands a NaN straight through.
    if (!std::isfinite(kilograms)) {
        engine().log().warning("rigid body on '{}': mass {} is not a number of kilograms; kept {}", gameObject().name(),
                               kilograms, settings_.mass);
        return;
    }
    settings_.mass = std::clamp(kilograms, kLightest, kHeaviest);
    if (PhysicsBody* body = body_->get()) {
        body->applyMassAndMotionType();
        body->updateSprungMasses();
    }
}

void Rigidbody::setDrag(float drag) {
    // The order of the arguments matters for NaN: the comparison fails and std::max returns its
    // first argument, so NaN ends up as 0, like a negative drag.
    settings_.drag = std::max(0.0f, drag);
    if (PhysicsBody* body = body_->get()) body->applyDamping();
}

void Rigidbody::setAngularDrag(float drag) {
    settings_.angularDrag = std::max(0.0f, drag);
    if (PhysicsBody* body = body_->get()) body->applyDamping();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (settings_.kinematic == kinematic) return;
    settings_.kinematic = kinematic;
    if (PhysicsBody* body = body_->get()) body->markForRebuild();
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    // Bits outside FreezeAll are dropped, so the stored value holds known constraints only.
    settings_.constraints = constraints & RigidbodyConstraints::FreezeAll;
    if (PhysicsBody* body = body_->get()) body->applyConstraints();
}

// True only when all the rotation bits are set; freezing a single axis does not count.
bool Rigidbody::freezeRotation() const {
    return (settings_.constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

// Position constraints are left as they were.
void Rigidbody::setFreezeRotation(bool freeze) {
    setConstraints(freeze ? settings_.constraints | RigidbodyConstraints::FreezeRotation
                          : settings_.constraints & ~RigidbodyConstraints::FreezeRotation);
}

// A live body answers from its mass frame. Without one, an automatic centre has not been worked
// out yet and reads as the object's origin.
Vec3 Rigidbody::centerOfMass() const {
    if (const PhysicsBody* body = body_->get()) return toVec3(body->massFrame().getOrigin());
    return settings_.automaticCenterOfMass ? Vec3(0.0f) : settings_.centerOfMass;
}

void Rigidbody::setCenterOfMass(const Vec3& localPoint) {
    if (!finite(localPoint)) return;
    settings_.automaticCenterOfMass = false;
    settings_.centerOfMass = localPoint;
    if (PhysicsBody* body = body_->get()) body->markForRebuild();
}

void Rigidbody::resetCenterOfMass() {
    settings_.automaticCenterOfMass = true;
    if (PhysicsBody* body = body_->get()) body->markForRebuild();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (const PhysicsBody* body = body_->get()) return toVec3(body->rigid().getCenterOfMassPosition());
    return transform().transformPoint(centerOfMass());
}

// Zero here means there is no body yet, so callers should not divide by the result unchecked.
Vec3 Rigidbody::inertiaTensor() const {
    if (const PhysicsBody* body = body_->get()) return body->inertiaTensor();
    return Vec3(0.0f);
}

// ---- motion -----------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
    if (const PhysicsBody* body = body_->get()) return toVec3(body->rigid().getLinearVelocity());
    return motion_.velocity;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    if (!finite(velocity)) return;
    motion_.velocity = velocity;
    // The factor scales each axis separately, so a frozen axis stays still: a factor of (1, 0, 1)
    // turns a velocity of (3, 2, 1) into (3, 0, 1). The stored motion_ keeps the unscaled value.
    if (PhysicsBody* body = body_->get())
        body->rigid().setLinearVelocity(toBt(velocity) * body->rigid().getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const {
    if (const PhysicsBody* body = body_->get()) return toVec3(body->rigid().getAngularVelocity());
    return motion_.angularVelocity;
}

void Rigidbody::setAngularVelocity(const Vec3& radiansPerSecond) {
    if (!finite(radiansPerSecond)) return;
    motion_.angularVelocity = radiansPerSecond;
    if (PhysicsBody* body = body_->get())
        body->rigid().setAngularVelocity(toBt(radiansPerSecond) * body->rigid().getAngularFactor());
}

Vec3 Rigidbody::getPointVelocity(const Vec3& worldPoint) const {
    if (const PhysicsBody* body = body_->get()) {
        const btRigidBody& rigid = body->rigid();
        // Bullet expects the offset from the centre of mass in world axes, not a point in the
        // body's local space. It adds the cross product of spin and offset: turning at (0, 2, 0)
        // with an offset of (3, 0, 0) adds (0, 0, -6).
        return toVec3(rigid.getVelocityInLocalPoint(toBt(worldPoint) - rigid.getCenterOfMassPosition()));
    }
    return motion_.velocity + glm::cross(motion_.angularVelocity, worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::position() const {
    if (const PhysicsBody* body = body_->get()) return toVec3(body->objectTransform().getOrigin());
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (const PhysicsBody* body = body_->get()) return glm::normalize(toQuat(body->objectTransform().getRotation()));
    return transform().rotation();
}

// ---- forces -----------------------------------------------------------------------------------

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (!finite(force) || settings_.kinematic) return;
    // An acceleration of 3 on a body of 1200 kg becomes a force of 3600 N.
    const Vec3 scaled = ignoresMass(mode) ? force * settings_.mass : force;
    PhysicsBody* body = body_->get();
    if (!body) {
        // Dividing by the mass undoes the scaling for a VelocityChange and turns an Impulse into a
        // change of speed: 10 N s on 2 kg adds 5 m/s. Force and Acceleration have no step to act
        // over without a body and are dropped.
        if (actsAtOnce(mode)) motion_.velocity += scaled / settings_.mass;
        return;
    }
    if (actsAtOnce(mode)) {
        body->rigid().applyCentralImpulse(toBt(scaled));
    } else {
        body->accumulateForce(toBt(scaled));
    }
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) { addForce(rotation() * localForce, mode); }

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (!finite(torque) || settings_.kinematic) return;
    PhysicsBody* body = body_->get();
    // Unlike addForce, nothing is stored without a body, not even for an impulse: the inertia
    // needed to turn it into a spin is not known.
    if (!body) return;
    btRigidBody& rigid = body->rigid();
    btVector3 applied = toBt(torque);
    if (ignoresMass(mode)) {
        // An angular acceleration (or velocity change) needs the inertia about its axis.
        const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
        // The moments apply along the body's principal axes, so the vector is turned into that
        // frame, multiplied axis by axis and turned back to world space. With moments (2, 5, 1)
        // and an unrotated body, an angular acceleration of (0, 3, 0) needs a torque of (0, 15,
        // 0).
        applied = basis * ((basis.transpose() * applied) * toBt(body->inertiaTensor()));
    }
    if (actsAtOnce(mode)) {
        rigid.applyTorqueImpulse(applied);
    } else {
        body->accumulateTorque(applied);
    }
}

void Rigidbody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    addTorque(rotation() * localTorque, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!finite(force) || !finite(worldPoint) || settings_.kinematic) return;
    const Vec3 scaled = ignoresMass(mode) ? force * settings_.mass : force;
    // The mass is already in `scaled`, so the mode is reduced to Force or Impulse; passing the
    // original on would multiply by the mass again, and the torque by the inertia.
    const ForceMode asForce = actsAtOnce(mode) ? ForceMode::Impulse : ForceMode::Force;
    addForce(scaled, asForce);
    // The lever arm runs from the centre of mass: a force of (0, 10, 0) applied 2 m along x from
    // it gives a torque of (0, 0, 20). Without a body this part is dropped, while an impulse still
    // changes the stored velocity.
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), scaled), asForce);
}

// ---- placing ----------------------------------------------------------------------------------

void Rigidbody::movePosition(const Vec3& position) {
    if (!finite(position)) return;
    transform().setPosition(position);
    // The transform is set first because the body takes its pose from it. A kinematic body is not
    // teleported, so that it travels to the new pose during the next step and can push what is in
    // its way.
    if (PhysicsBody* body = body_->get(); body && !body->kinematic()) body->teleportToObject();
}

void Rigidbody::moveRotation(const Quat& rotation) {
    // Normalising lets callers pass a quaternion that has drifted from unit length.
    transform().setRotation(glm::normalize(rotation));
    if (PhysicsBody* body = body_->get(); body && !body->kinematic()) body->teleportToObject();
}

// Unlike movePosition and moveRotation, this teleports a kinematic body as well.
void Rigidbody::syncFromTransform() {
    if (PhysicsBody* body = body_->get()) body->teleportToObject();
}

}  // namespace ss
