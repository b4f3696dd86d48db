#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/NotCopied.h"
#include "platform/physics/RigidbodyConstraints.h"

#include <memory>

namespace ss {

class PhysicsBody;
class PhysicsWorld;

// A simulated body. Its colliders are those on its object and on its children (down to the
// next Rigidbody), joined into one shape. A dynamic body drives its object's transform after
// every physics step; a kinematic one follows its transform and pushes dynamic bodies aside.
// Setting the object's transform between steps teleports the body (its velocity stays).
// Bodies sweep their motion, so fast ones do not pass through walls or the road.
//
// Velocities are in metres per second and radians per second, world space. Everything can be
// set before the object wakes; the body takes it over when it joins the world. Switching the
// component off takes the body and its colliders out of the world until it is switched on
// again; removing it leaves its colliders static.
class Rigidbody : public Behaviour<Rigidbody> {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& original);
    ~Rigidbody() override;

    float mass() const { return settings_.mass; }
    void setMass(float kilograms);
    float drag() const { return settings_.drag; }  // 1/s: how fast linear speed decays on its own
    void setDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void setAngularDrag(float drag);
    bool useGravity() const { return settings_.useGravity; }
    void setUseGravity(bool use) { settings_.useGravity = use; }
    bool isKinematic() const { return settings_.kinematic; }
    void setIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return settings_.constraints; }
    void setConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const;
    void setFreezeRotation(bool freeze);

    // Centre of mass in the object's local space: worked out from the colliders unless set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& localPoint);
    void resetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    // Principal moments of inertia, kg m².
    Vec3 inertiaTensor() const;

    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& radiansPerSecond);
    // Velocity of the body at a world point, turning included.
    Vec3 getPointVelocity(const Vec3& worldPoint) const;

    // Pose of the body's object as the simulation has it.
    Vec3 position() const;
    Quat rotation() const;

    // Forces act over the coming physics step; impulses and velocity changes act at once.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // Dynamic: moves the object and its body there at once. Kinematic: the body travels there
    // during the next step.
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);
    // Takes over the object's current transform now (as the next step would).
    void syncFromTransform();

    bool inWorld() const { return *body_ != nullptr; }
    PhysicsWorld* world() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    struct Settings {
        float mass = 1.0f;
        float drag = 0.0f;
        float angularDrag = 0.05f;
        bool useGravity = true;
        bool kinematic = false;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        bool automaticCenterOfMass = true;
        Vec3 centerOfMass{0.0f};
    };
    // Kept while the body is not in a world, and handed over when it joins.
    struct Motion {
        Vec3 velocity{0.0f};
        Vec3 angularVelocity{0.0f};
    };

    Settings settings_;
    Motion motion_;
    NotCopied<std::unique_ptr<PhysicsBody>> body_;
};

}  // namespace ss
