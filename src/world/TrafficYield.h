#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

#include <optional>
#include <vector>

namespace ss {

class PhysicsWorld;
class Rigidbody;
class SplineInterpolator;

// Manners for a traffic car on a path (the SplineInterpolator beside it). It looks along its
// path for another car (any body but its own) in its lane, slows so as to stop `stopGap`
// metres short of it, and waits there, or follows it at its speed when it drives on. Behind a car
// that stays stopped for `patience` seconds it goes round it on the other side of the road, once
// that side is clear from behind its own tail to beyond the stopped car, and back into its lane
// once past. So it never runs into a car in its way, nor carries one along.
class TrafficYield : public Behaviour<TrafficYield> {
public:
    static constexpr float kStoppedSpeed = 0.5f;  // metres per second: a car this slow is waited for

    float pathSpeed = 14.0f;      // metres per second the path runs at its own pace
    float lookAhead = 40.0f;      // metres along the path
    float stopGap = 4.0f;         // metres from its nose to the car it waits behind
    float braking = 6.0f;         // metres per second², the firmest it slows
    float pickUp = 2.5f;          // metres per second², how it gets going again
    float patience = 3.0f;        // seconds behind a stopped car before going round it
    float passingOffset = -6.0f;  // metres right of its lane while going round (negative: left)
    float sideSpeed = 2.0f;       // metres per second sideways
    float passingRoom = 12.0f;    // metres of clear road it wants beyond the car it goes round
    float halfLength = 2.1f;      // its body's
    float halfWidth = 0.9f;
    float sensingHeight = 0.75f;  // metres above the path that it looks along

    bool passing() const { return passing_; }

protected:
    void start() override;
    void update() override;

private:
    struct CarAhead {
        float gap = 0.0f;    // metres from its nose, along the path
        float speed = 0.0f;  // metres per second
    };
    struct PathPoint {
        Vec3 position{0.0f};
        Vec3 right{0.0f};
        float along = 0.0f;  // metres from the car's place on the path
    };

    // The nearest car along the line `offset` metres right of the path, between `from` and `to`
    // metres along it from the car's own place (from may be negative: behind it).
    std::optional<CarAhead> carOnLine(PhysicsWorld& world, float offset, float from, float to);
    void castAlong(PhysicsWorld& world, const PathPoint& a, const PathPoint& b, float offset,
                   std::optional<CarAhead>& nearest);
    // The path from the car's own place on it to `to` metres ahead, and `behind` metres back.
    void tracePath(const SplineInterpolator& path, float behind, float to);
    void keepPace(SplineInterpolator& path, const std::optional<CarAhead>& ahead, float frameTime);
    void decideOnPassing(PhysicsWorld& world, const std::optional<CarAhead>& ahead, float frameTime);

    Ref<SplineInterpolator> path_;
    Ref<Rigidbody> body_;
    std::vector<RaycastHit> hits_;
    std::vector<PathPoint> trace_;
    float speed_ = 0.0f;   // metres per second along the path
    float waited_ = 0.0f;  // seconds stopped behind a stopped car
    bool passing_ = false;
};

}  // namespace ss
