#include "platform/physics/WheelSimulation.h"

#include "platform/core/Math.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {

using bullet::toBt;
using bullet::toVec3;
using math::kPi;

namespace {

// The probe starts a radius above the top of the travel and looks this much past the bottom.
constexpr float kProbeMargin = 0.05f;
// Metres the box looked up around a body's wheel rays reaches past them.
constexpr float kGatherSlack = 0.1f;
// A wheel whose suspension lies closer than this to the ground plane (cosine) has no contact.
constexpr float kSteepestContact = 0.2f;
// Slips are measured against at least this ground speed, so that they stay calm near rest.
constexpr float kSlipReferenceSpeed = 1.0f;
// Below this ground speed the tyre grips like static friction, fading out towards it.
constexpr float kStaticFrictionSpeed = 1.0f;
// Rolling resistance, as a share of the tyre's load.
constexpr float kRollingResistance = 0.01f;
// Share of a bottomed-out suspension's overlap pushed out per substep.
constexpr float kBumpStopRecovery = 0.2f;
// However hard the tyre pulls forwards, it keeps this share of its sideways grip.
constexpr float kLeastSidewaysShare = 0.3f;
constexpr float kFastestSpin = 2000.0f;  // rad/s

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

float moveTowardsZero(float value, float step) {
    if (std::abs(value) <= step) return 0.0f;
    return value > 0.0f ? value - step : value + step;
}

struct Mounting {
    btVector3 top;  // wheel centre at full compression
    btVector3 up;
    btVector3 forward;  // steered
};

Mounting mountingOf(const WheelCollider& wheel, const WheelState& state, const btTransform& object) {
    const btMatrix3x3 basis = object.getBasis() * btMatrix3x3(toBt(state.mountRotation));
    const float steer = finiteOr(wheel.steerAngle, 0.0f) * kPi / 180.0f;
    Mounting mounting;
    mounting.top = object * toBt(state.mountPosition);
    mounting.up = basis.getColumn(1);
    mounting.forward = basis.getColumn(2) * std::cos(steer) + basis.getColumn(0) * std::sin(steer);
    return mounting;
}

btVector3 groundVelocity(const btRigidBody* ground, const btVector3& point) {
    return ground ? ground->getVelocityInLocalPoint(point - ground->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// How hard it is to change the chassis' (and a moving ground's) speed along `direction` at
// `point`: the inverse of the effective mass there.
float impulseDenominator(const btRigidBody& chassis, const btRigidBody* ground, const btVector3& point,
                         const btVector3& direction) {
    float denominator = chassis.computeImpulseDenominator(point, direction);
    if (ground) denominator += ground->computeImpulseDenominator(point, direction);
    return denominator;
}

void push(btRigidBody& chassis, btRigidBody* ground, const btVector3& point, const btVector3& impulse) {
    chassis.applyImpulse(impulse, point - chassis.getCenterOfMassPosition());
    if (ground && ground->getInvMass() > 0.0f)
        ground->applyImpulse(-impulse, point - ground->getCenterOfMassPosition());
}

btVector3 contactVelocity(const btRigidBody& chassis, const btRigidBody* ground, const btVector3& point) {
    return chassis.getVelocityInLocalPoint(point - chassis.getCenterOfMassPosition()) - groundVelocity(ground, point);
}

// What a tyre passes against one slip in one substep.
struct TyreImpulse {
    float impulse = 0.0f;  // with the sign of the slip speed it works against
    float slip = 0.0f;     // the slip left at the end of the substep
};

// The impulse a tyre passes against `slipSpeed`, where one unit of impulse takes `denominator`
// off the slip speed and slip is the slip speed over `reference`. `most` is the tyre's load
// times the substep (times what share of grip is left for this direction).
//
// The grip depends on the slip that the impulse itself leaves, so the impulse is found
// implicitly: the one whose remaining slip is exactly the slip the curve needs for it, as long
// as that ends on the curve's rising part. That is stable at any speed and settles where the
// tyre's force balances the torques on it. When no such impulse exists the tyre slides and
// passes what the curve gives at the slip it has. Near standstill it grips like static
// friction, up to the curve's peak. It never passes more than removes the slip.
TyreImpulse tyreImpulse(const WheelFrictionCurve& curve, float slipSpeed, float denominator, float reference,
                        float most, float holding) {
    if (!(denominator > 0.0f) || !(most > 0.0f)) return {0.0f, slipSpeed / reference};
    const float speed = std::abs(slipSpeed);
    const float removing = speed / denominator;
    const float slip = speed / reference;
    const float peakSlip = std::max(curve.extremumSlip, 1e-4f);
    // On the rising part grip = m × t (2 − t), with t the remaining slip over the extremum slip:
    // t = a − b × impulse. The impulse equal to its own grip leaves t with
    // m b t² − (1 + 2 m b) t + a = 0, which has a root in 0..1 while a ≤ 1 + m b.
    const float m = most * curve.evaluate(peakSlip);
    const float a = slip / peakSlip;
    const float mb = m * denominator / (reference * peakSlip);
    float impulse = 0.0f;
    if (a <= 1.0f + mb) {
        const float q = 1.0f + 2.0f * mb;
        const float t = 2.0f * a / (q + std::sqrt(std::max(0.0f, q * q - 4.0f * mb * a)));
        impulse = m * t * (2.0f - t);
    } else {
        impulse = curve.evaluate(slip) * most;  // it cannot stop sliding within the substep
    }
    impulse = std::max(impulse, holding * curve.peak() * most);
    impulse = std::min(impulse, removing);
    const float sign = slipSpeed < 0.0f ? -1.0f : 1.0f;
    return {sign * impulse, sign * (speed - impulse * denominator) / reference};
}

void spinFreely(const WheelCollider& wheel, WheelState& state, float seconds, float inertia) {
    state.angularVelocity += finiteOr(wheel.motorTorque, 0.0f) / inertia * seconds;
    const float resist = std::max(0.0f, finiteOr(wheel.brakeTorque, 0.0f)) +
                         std::max(0.0f, wheel.wheelDampingRate) * std::abs(state.angularVelocity);
    state.angularVelocity = moveTowardsZero(state.angularVelocity, resist * seconds / inertia);
    state.forwardSlip = 0.0f;
    state.sidewaysSlip = 0.0f;
}

void suspend(const WheelCollider& wheel, WheelState& state, btRigidBody& chassis, const btTransform& object,
             float seconds, float gravity) {
    const float travel = std::max(0.0f, wheel.suspensionDistance);
    const float radius = std::max(wheel.radius, 1e-3f);
    state.touching = false;
    state.load = 0.0f;
    if (!state.groundFound) {
        state.extension = travel;
        return;
    }
    const Mounting mounting = mountingOf(wheel, state, object);
    const btVector3 normal = toBt(state.groundNormal);
    const float downAlongNormal = -mounting.up.dot(normal);
    if (downAlongNormal > -kSteepestContact) {
        state.extension = travel;
        return;
    }
    // Where the wheel's line of travel meets the ground plane.
    const float reach = (toBt(state.groundPoint) - mounting.top).dot(normal) / downAlongNormal;
    const float extension = reach - radius;
    if (extension > travel) {
        state.extension = travel;
        return;
    }
    const btVector3 contact = mounting.top - mounting.up * reach;
    const btVector3 application = contact + mounting.up * wheel.forceAppPointDistance;
    const btVector3 velocity = contactVelocity(chassis, state.groundBody, application);
    const float extensionSpeed = velocity.dot(normal) / -downAlongNormal;

    // The spring carries the wheel's share of the weight at the target position.
    const JointSpring& spring = wheel.suspensionSpring;
    const float target = std::clamp(spring.targetPosition, 0.0f, 1.0f) * travel;
    float force = state.sprungMass * gravity + spring.spring * (target - extension) - spring.damper * extensionSpeed;
    force = std::max(0.0f, finiteOr(force, 0.0f));
    float impulse = force * seconds;
    if (extension < 0.0f) {
        // Bottomed out: the wheel is as hard as the ground; stop the chassis closing in and
        // push it back out over a few substeps.
        const float denominator = impulseDenominator(chassis, state.groundBody, application, normal);
        const float wanted = kBumpStopRecovery * -extension / seconds;
        const float after = velocity.dot(normal) + impulse * denominator;
        if (denominator > 0.0f && after < wanted) impulse += (wanted - after) / denominator;
    }
    push(chassis, state.groundBody, application, normal * impulse);

    const btVector3 forward = (mounting.forward - normal * mounting.forward.dot(normal)).normalized();
    state.touching = true;
    state.load = impulse / seconds;
    state.extension = std::clamp(extension, 0.0f, travel);
    state.contactPoint = toVec3(contact);
    state.applicationPoint = toVec3(application);
    state.normal = toVec3(normal);
    state.forward = toVec3(forward);
    state.sideways = toVec3(normal.cross(forward));
}

void roll(const WheelCollider& wheel, WheelState& state, btRigidBody& chassis, float seconds) {
    const float radius = std::max(wheel.radius, 1e-3f);
    const float inertia = std::max(0.5f * std::max(wheel.mass, 0.0f) * radius * radius, 1e-3f);
    if (!state.touching || state.load <= 0.0f) {
        spinFreely(wheel, state, seconds, inertia);
        return;
    }
    const btVector3 point = toBt(state.applicationPoint);
    const btVector3 forward = toBt(state.forward);
    const btVector3 sideways = toBt(state.sideways);
    btRigidBody* ground = state.groundBody;
    const btVector3 velocity = contactVelocity(chassis, ground, point);
    const float along = velocity.dot(forward);
    const float across = velocity.dot(sideways);
    const float normalImpulse = state.load * seconds;
    const float holding =
        std::clamp(1.0f - std::sqrt(along * along + across * across) / kStaticFrictionSpeed, 0.0f, 1.0f);

    // Rolling direction. First see whether the brake (with rolling resistance and damping)
    // can keep the wheel still while the tyre slides over the ground; if not, it only slows
    // the wheel, and the tyre works between the wheel's spin and the ground.
    float& spin = state.angularVelocity;
    spin += finiteOr(wheel.motorTorque, 0.0f) / inertia * seconds;
    const float resist = std::max(0.0f, finiteOr(wheel.brakeTorque, 0.0f)) + kRollingResistance * state.load * radius +
                         std::max(0.0f, wheel.wheelDampingRate) * std::abs(spin);
    const float alongDenominator = impulseDenominator(chassis, ground, point, forward);
    TyreImpulse drive = tyreImpulse(wheel.forwardFriction, -along, alongDenominator,
                                    std::max(std::abs(along), kSlipReferenceSpeed), normalImpulse, holding);
    if (std::abs(drive.impulse * radius - inertia * spin) <= resist * seconds) {
        spin = 0.0f;
    } else {
        // The brake slips: its whole torque works against the way the wheel turns, even where
        // that stops the wheel within the substep, and what the wheel cannot take goes through
        // the tyre into the chassis. It never turns the wheel backwards.
        const float turning = spin != 0.0f ? std::copysign(1.0f, spin)
                                           : (along != 0.0f ? std::copysign(1.0f, along) : 0.0f);
        spin -= turning * resist * seconds / inertia;
        const float surface = spin * radius;
        drive = tyreImpulse(wheel.forwardFriction, surface - along, alongDenominator + radius * radius / inertia,
                            std::max({std::abs(along), std::abs(surface), kSlipReferenceSpeed}), normalImpulse,
                            holding);
        spin -= drive.impulse * radius / inertia;
        if (spin * turning < 0.0f) spin = 0.0f;
    }
    push(chassis, ground, point, forward * drive.impulse);
    state.forwardSlip = drive.slip;

    // Sideways, with the grip the rolling direction leaves.
    const float forwardPeak = wheel.forwardFriction.peak() * normalImpulse;
    const float used = forwardPeak > 0.0f ? std::abs(drive.impulse) / forwardPeak : 0.0f;
    const float share = std::max(kLeastSidewaysShare, std::sqrt(std::max(0.0f, 1.0f - used * used)));
    const float sliding = contactVelocity(chassis, ground, point).dot(sideways);
    const TyreImpulse side =
        tyreImpulse(wheel.sidewaysFriction, sliding, impulseDenominator(chassis, ground, point, sideways),
                    std::max(std::abs(along), kSlipReferenceSpeed), normalImpulse * share, holding);
    push(chassis, ground, point, sideways * -side.impulse);
    state.sidewaysSlip = std::atan(side.slip);
}

struct ProbeRay {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
};

// From a radius above the top of the travel to past its bottom, as far as the chassis may sink
// during the step, so that a landing is caught.
ProbeRay probeRay(const WheelCollider& wheel, const WheelState& state, const btTransform& object,
                  const btRigidBody& chassis, float stepSeconds) {
    const Mounting mounting = mountingOf(wheel, state, object);
    const float radius = std::max(wheel.radius, 1e-3f);
    const float travel = std::max(0.0f, wheel.suspensionDistance);
    const btVector3 velocity = chassis.getVelocityInLocalPoint(mounting.top - chassis.getCenterOfMassPosition());
    const float sinking = std::max(0.0f, -velocity.dot(mounting.up)) * stepSeconds;
    return {toVec3(mounting.top + mounting.up * radius),
            toVec3(mounting.top - mounting.up * (travel + radius + sinking + kProbeMargin))};
}

}  // namespace

void WheelSimulation::probe(PhysicsBody& body, float stepSeconds) {
    if (body.wheels().empty() || body.kinematic()) return;
    const btTransform object = body.objectTransform();
    const btRigidBody& chassis = body.rigid();
    // The rays of all the wheels lie close together: the world looks up what is near them once.
    Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const WheelCollider* wheel : body.wheels()) {
        const ProbeRay ray = probeRay(*wheel, *wheel->state_, object, chassis, stepSeconds);
        low = glm::min(low, glm::min(ray.from, ray.to));
        high = glm::max(high, glm::max(ray.from, ray.to));
    }
    const PhysicsWorld::NearbyScope nearby =
        body.world().gatherNear(low - Vec3(kGatherSlack), high + Vec3(kGatherSlack));
    for (WheelCollider* wheel : body.wheels()) {
        WheelState& state = *wheel->state_;
        const ProbeRay ray = probeRay(*wheel, state, object, chassis, stepSeconds);
        PhysicsWorld::GroundContact ground;
        state.groundFound = body.world().probeGround(ray.from, ray.to, body, ground);
        state.groundPoint = ground.point;
        state.groundNormal = ground.normal;
        state.groundCollider = ground.collider;
        state.groundBody = ground.body;
    }
}

void WheelSimulation::substep(PhysicsBody& body, float seconds, float gravity) {
    if (body.wheels().empty() || body.kinematic()) return;
    btRigidBody& chassis = body.rigid();
    const btTransform object = body.objectTransform();
    const float weight = body.owner().useGravity() ? gravity : 0.0f;
    // All suspensions first, so that every tyre knows its load.
    for (WheelCollider* wheel : body.wheels()) suspend(*wheel, *wheel->state_, chassis, object, seconds, weight);
    // Each tyre's impulse changes what the next one sees; taking them in turns forwards and
    // backwards keeps that from pulling the car to one side.
    const std::vector<WheelCollider*>& wheels = body.wheels();
    const bool backwards = (body.wheelPass()++ & 1) != 0;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* wheel = wheels[backwards ? wheels.size() - 1 - i : i];
        WheelState& state = *wheel->state_;
        roll(*wheel, state, chassis, seconds);
        state.angularVelocity = std::clamp(state.angularVelocity, -kFastestSpin, kFastestSpin);
        state.spin = std::fmod(state.spin + state.angularVelocity * seconds, 2.0f * kPi);
    }
}

void WheelSimulation::finishStep(PhysicsBody& body) {
    for (WheelCollider* wheel : body.wheels()) {
        WheelState& state = *wheel->state_;
        state.grounded = state.touching && !body.kinematic();
        if (state.grounded) {
            state.hit.point = state.contactPoint;
            state.hit.normal = state.normal;
            state.hit.forwardDir = state.forward;
            state.hit.sidewaysDir = state.sideways;
            state.hit.force = state.load;
            state.hit.forwardSlip = state.forwardSlip;
            state.hit.sidewaysSlip = state.sidewaysSlip;
            state.hit.collider = Ref<Collider>(state.groundCollider);
        } else {
            state.hit = WheelHit();
        }
        // Only good during the step.
        state.groundCollider = nullptr;
        state.groundBody = nullptr;
    }
}

}  // namespace ss
