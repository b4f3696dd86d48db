#pragma once

#include "ai/RaceStatus.h"
#include "ai/RivalCars.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace ss {

class CarAIControl;
class CarController;
class PhysicsWorld;
class Rigidbody;
class WaypointCircuit;
class WaypointProgressTracker;

// Rides beside an opponent's AI driver and progress tracker. After every physics step it feels
// round the car with five rays: an obstacle carrying the avoid tag ahead makes it yaw the car towards a free
// side (or slow it), by rewriting the driver's caution. A car almost at a standstill against
// something is wriggled towards the free side, and after stuckReset seconds of that, or after
// resetAfter seconds without passing its next waypoint, it is put back on the route at its
// tracker's target; or just before the waypoint the race expects next, where the target lies
// past it. The race manager sets opponentNumber and calls ResetTimer at every waypoint the car
// passes. The route is the race's waypoints in their order, as the race scenes build it.
//
// It also keeps the car clear of the other cars: closing on a car in its lane, the driver is
// held to a speed that stops it a safe gap behind (brakes rather than rams), and when it would be
// faster, or the car ahead is slow or stopped, the tracker's target moves off the racing line to
// a side with room and no car beside, so the car pulls out and passes; with the way clear it
// eases back onto the line. Aggressive drivers follow closer and pull out more briskly. A slow
// or stopped car is looked for along the road as well as straight ahead (through a bend the lane
// ahead of the nose passes beside it), and a car already off to one side of the car ahead passes
// on that side rather than cutting across its path.
class RG_AIHelper : public Behaviour<RG_AIHelper> {
public:
    static constexpr std::string_view kRaceManagerName = "Race Scene Manager";
    static constexpr std::string_view kWaypointTag = "Waypoint";

    // --- Settings: the car template supplies them --------------------------------------------
    float forwardHitLength = 0.0f;  // forward ray, metres
    float sideHitLength = 0.0f;     // side rays; the diagonal ones are 1.5 times as long
    float leftAngleDegree = 0.0f;   // yaw of the left diagonal ray; positive turns right, so negative
    float rightAngleDegree = 0.0f;  // yaw of the right diagonal ray
    std::string avoidTagName;       // what the car steers round
    float rotationSpeed = 0.0f;     // degrees per second round an obstacle; ten times that when stuck
    float resetAfter = 0.0f;        // seconds without a waypoint before the put-back; must be > 0
    float respawnYOffset = 0.0f;    // metres above the route the car is put back at
    int opponentNumber = 0;         // the car's racer number; the race manager sets it

    // --- What the rays saw: for a hit on the avoid tag, and for a hit on anything else --------
    bool forwardHit = false;
    bool rightHit = false;
    bool leftHit = false;
    bool rightSide = false;
    bool leftSide = false;
    bool forwardOtherHit = false;
    bool rightOtherHit = false;
    bool leftOtherHit = false;
    bool rightOtherSide = false;
    bool leftOtherSide = false;

    float timer = 0.0f;       // seconds since the last waypoint or put-back
    float stuckTimer = 0.0f;  // seconds stuck
    float stuckReset = 0.0f;  // seconds stuck before the put-back; must be > 0

    Ref<RaceStatus> sceneManager;
    Ref<CarController> controller;
    Ref<CarAIControl> aiController;
    Ref<WaypointProgressTracker> progressTracker;

    // The car passed the waypoint it was heading for.
    void ResetTimer() { timer = 0.0f; }
    // How many times the rays have looked round the car.
    std::uint64_t feelCount() const { return feels_; }

    // Cautious-speed shares the helper gives the driver.
    static constexpr float kOpenRoadCaution = 0.5f;
    static constexpr float kWallAheadCaution = 0.35f;
    static constexpr float kSteeringRoundCaution = 1.0f;
    static constexpr float kHemmedInCaution = 0.3f;

protected:
    void start() override;
    void update() override;

private:
    struct Ray {
        float yawDegrees;
        float length;
        bool& avoidFlag;
        bool& otherFlag;
    };

    bool findLinks();
    void warnAboutSettings() const;
    bool raceIsOn() const;
    void countTowardsPutBack(float dt);
    void feelAround();
    void cast(const Ray& ray, const Vec3& origin, const Vec3& direction, PhysicsWorld& world);
    void avoidObstacles(float dt, bool raceOn);
    void keepClearOfCars(float dt);
    void learnFromRunningWide(float across, float room, float dt);
    void addSlowCarsInLaneAlongRoute(RivalCars::View& view, const WaypointCircuit& route, float across,
                                     float lookAhead) const;
    int passingSide(const RivalCars::View& view, float aheadAcross, float aside, float room) const;
    void wriggleFree(float dt, bool raceOn);
    void yaw(float degrees);
    void putBackOnRoute();
    std::optional<float> beforeJumpedWaypoint() const;
    void setDown(const Vec3& position, const Quat& rotation);
    static const std::string& tagOf(const RaycastHit& hit);

    Ref<Rigidbody> body_;
    bool ready_ = false;
    RivalCars rivals_;
    int passSide_ = 0;            // -1 pulling out to the left, +1 to the right, 0 on the line
    float passAcross_ = 0.0f;     // where across the road the car is passing, metres right of the route
    bool waitingBehind_ = false;  // held behind a slow or stopped car with no side to pass on
    std::uint64_t feels_ = 0;
    std::int64_t feltAtStep_ = std::numeric_limits<std::int64_t>::min() /
                               2;  // the physics step the rays last looked at
};

}  // namespace ss
