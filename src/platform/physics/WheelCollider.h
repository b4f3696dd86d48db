#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/NotCopied.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"
#include "platform/physics/WheelState.h"

namespace ss {

class Rigidbody;

// A wheel that holds up and drives the nearest Rigidbody in its parents. The suspension hangs
// from the object's position (plus `center`) down its local y axis; the wheel rolls along the
// object's local z axis, turned by `steerAngle` degrees about y (positive to the right). The
// ground is found with a ray; the tyre's grip follows the two friction curves from its slip.
//
// Torques, steer angle and every setting may be changed at any time and take effect in the
// next physics step. Read-outs refer to the last step.
class WheelCollider : public Behaviour<WheelCollider> {
public:
    ~WheelCollider() override;

    Vec3 center{0.0f};
    float radius = 0.5f;
    float mass = 20.0f;              // kg; with the radius it sets how quickly the wheel spins up
    float wheelDampingRate = 0.25f;  // N m per rad/s resisting the wheel's spin
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0.0f;  // suspension and tyre forces act this high above the contact
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::forward();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::sideways();

    float motorTorque = 0.0f;  // N m, positive drives forwards
    float brakeTorque = 0.0f;  // N m, never negative; any huge value locks the wheel
    float steerAngle = 0.0f;   // degrees

    bool isGrounded() const { return state_->grounded; }
    // The ground contact of the last step; false (and a zero hit) while in the air.
    bool getGroundHit(WheelHit& hit) const;
    float rpm() const;
    float sprungMass() const { return state_->sprungMass; }
    // Where the visible wheel goes: down the suspension travel, steered and spun.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    // How far the wheel centre hangs below the top of its travel, in metres.
    float suspensionExtension() const;
    // The body the wheel holds up and drives: the nearest Rigidbody in its parents.
    Rigidbody* attachedRigidbody() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    friend class WheelSimulation;
    NotCopied<WheelState> state_;
};

}  // namespace ss
