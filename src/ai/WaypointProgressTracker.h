#pragma once

#include "ai/RoutePoint.h"
#include "ai/WaypointCircuit.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <cstdint>

namespace ss {

class Rigidbody;

// Keeps a computer-driven car's progress along the race's AI route and, every frame, places a
// target object ahead of the car on the route: far enough ahead to steer for, and facing the
// way the route runs further on, so the AI driver can slow down for the corner it announces.
// The car's speed is measured from how far its object moved, so no drive model is needed: over
// the physics steps since the last measurement for a car a body carries (it moves only in them;
// frames run at their own rate), over the frame for one moved by hand.
class WaypointProgressTracker : public Behaviour<WaypointProgressTracker> {
public:
    enum class ProgressStyle {
        SmoothAlongRoute = 0,  // progress creeps along the route; the target sits a look-ahead beyond it
        PointToPoint = 1,      // the target jumps from waypoint to waypoint as the car nears it
    };

    static constexpr const char* kCircuitObjectName = "Race Scene Manager";
    static constexpr const char* kTargetNameSuffix = " Waypoint Target";

    Ref<WaypointCircuit> circuit;  // taken from the race manager's object at start-up
    float lookAheadForTargetOffset = 5.0f;
    float lookAheadForTargetFactor = 0.1f;  // per unit of measured speed
    float lookAheadForSpeedOffset = 10.0f;
    float lookAheadForSpeedFactor = 0.2f;  // per unit of measured speed
    ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
    float pointToPointThreshold = 4.0f;
    // The object placed ahead of the car; the AI driver steers for it. Made at start-up if empty.
    Ref<GameObject> target;
    // Metres to the right of the route's racing line the target is placed (within the room the
    // road leaves): how the AI helper takes a car off the line to pass or make room.
    float sideways = 0.0f;

    // Progress back to the start of the route.
    void Reset();
    // For a car just set down at rest on the route `distance` along it: the progress goes there,
    // also back from where it was, and the target ahead of it at once. Only the AI helper's
    // put-back moves progress backwards.
    void resumeAt(float distance);

    const RoutePoint& progressPoint() const { return progressPoint_; }
    // Distance travelled along the route; never wrapped, so it exceeds the loop's length after a lap.
    float progressDistance() const { return progressDistance_; }
    int progressNum() const { return progressNum_; }
    const Vec3& lastPosition() const { return lastPosition_; }
    float speed() const { return speed_; }  // smoothed measured speed, units per second

protected:
    void start() override;
    void update() override;

private:
    void findCircuit();
    void makeTargetIfMissing();
    void updateSmoothAlongRoute(const WaypointCircuit& route, float moved);
    void placeTargetAhead(const WaypointCircuit& route);
    void updatePointToPoint(const WaypointCircuit& route);
    float timeMovedSinceMeasured();
    void measureSpeed(float seconds);
    // Moves the progress point up to the car once it has fallen behind, by `gapShare` of the gap.
    void advanceProgress(const WaypointCircuit& route, float gapShare);
    void placeTargetOnWaypoint(const WaypointCircuit& route, int index);

    RoutePoint progressPoint_;
    float progressDistance_ = 0.0f;
    int progressNum_ = 0;
    Vec3 lastPosition_{0.0f};
    float speed_ = 0.0f;
    Ref<Rigidbody> body_;  // what moves the car in the physics steps, if anything
    std::int64_t measuredAtStep_ = 0;
};

}  // namespace ss
