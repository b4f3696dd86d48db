#include "ai/CarAIControl.h"

#include "ai/WaypointProgressTracker.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {

namespace {

// Above this share of the top speed (taken as metres per second) the car's heading is the way
// it is actually moving, not the way its nose points.
constexpr float kVelocityHeadingShare = 0.1f;
// After touching another racing car the driver eases off for this long.
constexpr double kEvasionSeconds = 1.0;
constexpr float kSlowdownBehindCarAhead = 0.5f;
constexpr float kNoSlowdown = 1.0f;
constexpr float kAheadMaxAngle = 90.0f;
constexpr float kGravity = 9.81f;
// The least skilled driver asks this share of what the most skilled one asks of the tyres.
constexpr float kLeastSkillGrip = 0.82f;
// Of a driven front tyre's sideways grip, what is left for the bend beside pulling the car out.
constexpr float kDrivenFrontTyreShare = 0.94f;

}  // namespace

void CarAIControl::awake() {
    m_CarController = getComponent<CarController>();
    m_Rigidbody = getComponent<Rigidbody>();
    tracker_ = getComponent<WaypointProgressTracker>();
    m_RandomPerlin = engine().random().value();
    if (!m_CarController || !m_Rigidbody) {
        engine().log().warning(
            "CarAIControl on '{}': the car needs a CarController and a Rigidbody on its own object; it will not drive",
            gameObject().name());
    }
}

void CarAIControl::SetTarget(GameObject& target) {
    m_Target = &target;
    m_Driving = true;
}

void CarAIControl::fixedUpdate() {
    CarController* controller = m_CarController.get();
    if (!controller) return;
    const GameObject* target = m_Target.get();
    if (!target || !m_Driving) {
        desiredSpeed_ = unhinderedSpeed_ = 0.0f;
        controller->Move(0.0f, 0.0f, -1.0f, 1.0f);
        return;
    }
    drive(target->transform());
}

void CarAIControl::drive(const Transform& target) {
    const float topSpeed = topSpeedMph();
    float desired = topSpeed;
    if (m_BrakeCondition != BrakeCondition::NeverBrake)
        desired = std::min(cautiousSpeed(target, heading(), topSpeed), bendLimitMph());
    unhinderedSpeed_ = desired;
    if (engine().time().fixedTime() < m_AvoidOtherCarTime) desired *= m_AvoidOtherCarSlowdown;
    desired = std::min(desired, m_FollowSpeed);
    desiredSpeed_ = desired;

    const float accel = throttle(desired) * wander();
    const Vec3 local = transform().inverseTransformPoint(target.position());
    const float bearing = std::atan2(local.x, local.z) * math::kRad2Deg;
    const float steer = math::clamp(bearing * m_SteerSensitivity, -1.0f, 1.0f);
    // One value for both pedals: the drive model takes its positive part as throttle and its
    // negative part as braking.
    m_CarController->Move(steer, accel, accel, 0.0f);

    if (m_StopWhenTargetReached && glm::length(local) < m_ReachTargetThreshold) m_Driving = false;
}

Vec3 CarAIControl::heading() const {
    const Vec3 velocity = m_Rigidbody ? m_Rigidbody->velocity() : Vec3(0.0f);
    if (glm::length(velocity) > m_CarController->MaxSpeed() * kVelocityHeadingShare) return velocity;
    return transform().forward();
}

float CarAIControl::cautiousSpeed(const Transform& target, const Vec3& fwd, float topSpeed) const {
    const float spin = m_Rigidbody ? glm::length(m_Rigidbody->angularVelocity()) * m_CautiousAngularVelocityFactor
                                   : 0.0f;
    float caution = 0.0f;
    if (m_BrakeCondition == BrakeCondition::TargetDirectionDifference) {
        const float corner = math::angle(target.forward(), fwd);
        caution = math::clamp01(std::max(spin, corner) / m_CautiousMaxAngle);
    } else {
        const float near =
            math::inverseLerp(m_CautiousMaxDistance, 0.0f, glm::distance(target.position(), transform().position()));
        caution = std::max(math::clamp01(spin / m_CautiousMaxAngle), near);
    }
    // From the top speed with no caution down to m_CautiousSpeedFactor of it at full caution.
    return topSpeed + (topSpeed * m_CautiousSpeedFactor - topSpeed) * caution;
}

float CarAIControl::bendLimitMph() {
    const WaypointProgressTracker* tracker = tracker_.get();
    const WaypointCircuit* route = tracker ? tracker->circuit.get() : nullptr;
    if (!route || !(m_CornerGripShare > 0.0f)) return std::numeric_limits<float>::infinity();
    if (!bendLimits_.builtFor(*route)) bendLimits_.build(*route, corneringGrip(), m_BrakingGrip);
    return bendLimits_.limitAt(tracker->progressDistance()) * m_Confidence * CarController::kMetresPerSecondToMph;
}

CorneringGrip CarAIControl::corneringGrip() const {
    const float share = m_CornerGripShare * (kLeastSkillGrip + (1.0f - kLeastSkillGrip) * math::clamp01(m_Skill));
    const float friction = share * frontTyreFriction();
    const float mass = m_Rigidbody ? m_Rigidbody->mass() : 0.0f;
    const float downforce = m_CarController ? m_CarController->m_Downforce : 0.0f;
    return {friction * kGravity, mass > 0.0f ? friction * downforce / mass : 0.0f};
}

// The front tyres' best sideways friction: they hold the nose in a bend, and the rear ones are
// made to hold a little more. Front tyres that also drive the car keep less of it for the bend.
float CarAIControl::frontTyreFriction() const {
    const CarController* controller = m_CarController.get();
    if (!controller) return 1.0f;
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 2; ++i) {
        if (const WheelCollider* wheel = controller->m_WheelColliders[static_cast<std::size_t>(i)].get()) {
            best = std::min(best, wheel->sidewaysFriction.extremumValue * wheel->sidewaysFriction.stiffness);
        }
    }
    if (!std::isfinite(best)) best = 1.0f;
    const bool frontDriven = controller->m_CarDriveType != CarController::CarDriveType::RearWheelDrive;
    return frontDriven ? best * kDrivenFrontTyreShare : best;
}

float CarAIControl::throttle(float desired) const {
    const float current = m_CarController->CurrentSpeed();
    // With the defaults, 10 mph too slow gives 0.4 throttle, while 1 mph too fast already brakes
    // fully.
    const float sensitivity = desired < current ? m_BrakeSensitivity : m_AccelSensitivity;
    return math::clamp((desired - current) * sensitivity, -1.0f, 1.0f);
}

float CarAIControl::wander() const {
    const float time = static_cast<float>(engine().time().fixedTime());
    const float noise = Random::perlinNoise(time * m_AccelWanderSpeed, m_RandomPerlin);
    return (1.0f - m_AccelWanderAmount) + noise * m_AccelWanderAmount;
}

float CarAIControl::topSpeedMph() const {
    const float top = m_CarController->MaxSpeed();
    return m_CarController->m_SpeedType == CarController::SpeedType::KPH ? top / CarController::kMphToKph : top;
}

void CarAIControl::onCollisionEnter(const Collision& collision) {
    if (otherRacingCar(collision, m_Rigidbody.get()) &&
        engine().time().fixedTime() - lastCarContact_ > kContactApartSeconds)
        ++carContacts_;
    evadeOnContact(collision);
}

void CarAIControl::onCollisionStay(const Collision& collision) { evadeOnContact(collision); }

// The body of the other car in a contact, or null when the contact is with anything else.
const Rigidbody* CarAIControl::otherRacingCar(const Collision& collision, const Rigidbody* own) {
    const auto* collider = dynamic_cast<const Collider*>(collision.collider.get());
    const Rigidbody* other = collider ? collider->attachedRigidbody() : nullptr;
    if (!other || other == own || !other->gameObject().getComponent<CarAIControl>()) return nullptr;
    return other;
}

void CarAIControl::evadeOnContact(const Collision& collision) {
    const Rigidbody* other = otherRacingCar(collision, m_Rigidbody.get());
    if (!other) return;
    lastCarContact_ = engine().time().fixedTime();
    m_AvoidOtherCarTime = lastCarContact_ + kEvasionSeconds;
    const Vec3 towardsOther = other->transform().position() - transform().position();
    m_AvoidOtherCarSlowdown =
        math::angle(transform().forward(), towardsOther) < kAheadMaxAngle ? kSlowdownBehindCarAhead : kNoSlowdown;
}

}  // namespace ss
