#pragma once

#include "ai/RouteSpeedProfile.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <limits>

namespace ss {

class CarController;
class Rigidbody;
class WaypointProgressTracker;

// The computer driver of a car. Every physics step it turns its target object (kept ahead of
// the car on the route by the car's WaypointProgressTracker) into the four inputs of the drive
// model: it steers at the target, picks a speed below the top speed when the route ahead turns
// (or the target is close, or the car is spinning), lets the throttle wander a little on a noise
// row of its own so no two cars drive alike, and backs off for a second after touching a car
// ahead of it. Without a target, or while not driving, it holds the car on the brakes.
//
// The race manager switches it on at the start (opponents) and at the player's finish; the AI
// helper rewrites m_CautiousSpeedFactor every frame. Speeds are compared in mph.
class CarAIControl : public Behaviour<CarAIControl> {
public:
    enum class BrakeCondition {
        NeverBrake = 0,                 // always aims for the top speed
        TargetDirectionDifference = 1,  // slows by how far the route ahead turns from the heading
        TargetDistance = 2,             // slows by how close the target is
    };

    // --- Settings (the car template may set others) ---------------------------------------
    float m_CautiousSpeedFactor = 0.05f;            // share of top speed when fully cautious
    float m_CautiousMaxAngle = 50.0f;               // degrees of turn (or spin) at full caution
    float m_CautiousMaxDistance = 100.0f;           // target distance below which caution starts
    float m_CautiousAngularVelocityFactor = 30.0f;  // radians per second of spin to degrees
    float m_SteerSensitivity = 0.05f;               // steering per degree of target bearing
    float m_AccelSensitivity = 0.04f;               // throttle per mph of shortfall
    float m_BrakeSensitivity = 1.0f;                // braking per mph of excess
    float m_AccelWanderAmount = 0.1f;               // share of the throttle the noise takes away
    float m_AccelWanderSpeed = 0.1f;                // noise samples per second of game time
    BrakeCondition m_BrakeCondition = BrakeCondition::TargetDistance;
    bool m_Driving = false;    // false holds the car on the brakes
    Ref<GameObject> m_Target;  // the object driven towards
    bool m_StopWhenTargetReached = false;
    float m_ReachTargetThreshold = 2.0f;
    // What the driver asks of the tyres on the route of the car's tracker: this share of the
    // grip the car's own tyres give sideways (from their friction, the car's mass and its
    // downforce) in a bend, and this braking for one, m/s². Whatever caution says, the car never
    // aims faster than it can take the bends ahead. A share of 0 switches this limit off.
    static constexpr float kDefaultCornerGripShare = 0.85f;
    float m_CornerGripShare = kDefaultCornerGripShare;
    float m_BrakingGrip = 3.0f;
    // The driver's own character, 0 … 1 each: skill takes the bends nearer the tyres' limit;
    // aggression follows closer and pulls out to pass sooner (the AI helper reads it).
    float m_Skill = 1.0f;
    float m_Aggression = 0.5f;
    // The share of those bend limits the driver trusts itself to: the AI helper lowers it when
    // the car runs off the road and lets it come back slowly.
    float m_Confidence = 1.0f;
    // The speed, mph, the car must not exceed so as not to run into the car ahead; the AI helper
    // sets it every frame (infinity: no car in the way).
    float m_FollowSpeed = std::numeric_limits<float>::infinity();

    // Drives towards `target` from the next step on.
    void SetTarget(GameObject& target);

    // What this driver asks of this car's tyres in a bend.
    CorneringGrip corneringGrip() const;

    // The speed the last step aimed for, mph; and what it would have aimed for with no car in
    // the way (neither following nor backing off after a touch).
    float desiredSpeed() const { return desiredSpeed_; }
    float unhinderedSpeed() const { return unhinderedSpeed_; }
    float randomPerlin() const { return m_RandomPerlin; }
    double avoidOtherCarTime() const { return m_AvoidOtherCarTime; }
    float avoidOtherCarSlowdown() const { return m_AvoidOtherCarSlowdown; }
    // Times this car began touching another racing car, counted whether or not it is driving. A
    // bump that bounces the cars apart for a moment is one contact.
    int carContacts() const { return carContacts_; }
    static constexpr double kContactApartSeconds = 0.25;  // apart at least this long between two contacts

protected:
    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;

private:
    void drive(const Transform& target);
    Vec3 heading() const;
    float cautiousSpeed(const Transform& target, const Vec3& fwd, float topSpeed) const;
    float bendLimitMph();
    float throttle(float desired) const;
    float frontTyreFriction() const;
    float wander() const;
    void evadeOnContact(const Collision& collision);
    static const Rigidbody* otherRacingCar(const Collision& collision, const Rigidbody* own);
    // The top speed in mph, whatever unit the car shows.
    float topSpeedMph() const;

    float m_RandomPerlin = 0.0f;
    Ref<CarController> m_CarController;
    double m_AvoidOtherCarTime = 0.0;
    float m_AvoidOtherCarSlowdown = 0.0f;
    Ref<Rigidbody> m_Rigidbody;
    Ref<WaypointProgressTracker> tracker_;
    RouteSpeedProfile bendLimits_;
    float desiredSpeed_ = 0.0f;
    float unhinderedSpeed_ = 0.0f;
    int carContacts_ = 0;
    double lastCarContact_ = -1e9;  // fixed time of the last step touching another car
};

}  // namespace ss
