#pragma once

#include "platform/core/Math.h"
#include "platform/physics/WheelHit.h"

class btRigidBody;

namespace ss {

class Collider;
class PhysicsBody;
class PhysicsWorld;

// A wheel's simulation state, kept by the WheelCollider and driven by WheelSimulation.
struct WheelState {
    PhysicsWorld* world = nullptr;
    PhysicsBody* body = nullptr;  // the body the wheel holds up and drives
    bool pending = false;         // registered, waiting for its body

    // The top of the suspension travel (wheel centre fully compressed) and the wheel's axes,
    // relative to the body's object.
    Vec3 mountPosition{0.0f};
    Quat mountRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float sprungMass = 0.0f;  // the share of the body's weight this wheel carries at rest

    // The ground under the wheel, probed once per step and treated as a plane for its substeps.
    // The pointers are valid during the step only.
    bool groundFound = false;
    Vec3 groundPoint{0.0f};
    Vec3 groundNormal{0.0f};
    Collider* groundCollider = nullptr;
    btRigidBody* groundBody = nullptr;

    float angularVelocity = 0.0f;  // rad/s about the axle, positive when rolling forwards
    float spin = 0.0f;             // radians turned, for the visible wheel
    float extension = -1.0f;       // wheel centre below the top of travel; negative until simulated

    // The current substep's contact.
    bool touching = false;
    float load = 0.0f;  // newtons
    Vec3 contactPoint{0.0f};
    Vec3 applicationPoint{0.0f};
    Vec3 normal{0.0f};
    Vec3 forward{0.0f};   // rolling direction in the ground plane
    Vec3 sideways{0.0f};  // to the right in the ground plane
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;

    // What the last step reports.
    bool grounded = false;
    WheelHit hit;
};

}  // namespace ss
