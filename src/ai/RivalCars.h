#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstddef>
#include <vector>

namespace ss {

class Rigidbody;
class Scene;

// The other racing cars as one car's driver sees them from its seat: which one is in its lane
// ahead, how far and how fast, and whether there is a car beside it on either side. Found once
// (every body carrying an AI driver, the player's included); looked at every frame without
// allocating.
class RivalCars {
public:
    static constexpr float kLaneHalfWidth = 2.7f;  // metres: closer sideways than this, two cars collide
    static constexpr float kBesideLength = 7.0f;   // metres ahead of or behind the car that count as beside it
    static constexpr float kBesideReach = 5.5f;    // metres sideways that count as beside it
    static constexpr float kBesideFrom = 1.8f;     // closer sideways, a car is in this one's lane rather than beside it

    static constexpr std::size_t kMaxInLane = 12;

    struct InLane {
        float gap = 0.0f;    // metres ahead, along this car's heading
        float speed = 0.0f;  // m/s along this car's heading
    };

    struct View {
        // Every car in the lane ahead (the nearest first is not promised), up to kMaxInLane: a
        // car may be hidden behind the one in front of it until that one pulls out.
        std::array<InLane, kMaxInLane> inLane{};
        std::size_t inLaneCount = 0;
        bool carAhead = false;      // the nearest car in the lane ahead:
        float gap = 0.0f;           // metres from this car to the one ahead, along this car's heading
        float aheadSpeed = 0.0f;    // the car ahead's speed along this car's heading, m/s
        float aheadLateral = 0.0f;  // metres the car ahead is to the right
        Vec3 aheadPosition{0.0f};   // where the car ahead is
        bool leftTaken = false;     // a car beside this one on its left
        bool rightTaken = false;
        float leftBesideSpeed = 0.0f;  // the fastest car beside on the left, m/s along the heading
        float rightBesideSpeed = 0.0f;
        bool leftAhead = false;  // a car ahead in the lane to the left
        bool rightAhead = false;
    };

    struct SlowCar {
        Vec3 position{0.0f};
        float distance = 0.0f;  // metres from the looking car
        float speed = 0.0f;     // m/s along the looking car's heading
    };
    using SlowCars = std::array<SlowCar, kMaxInLane>;

    // Every car slower than `slowSpeed` (m/s) within `reach` metres in front of a car at
    // `position` heading `forward`, in whatever lane, up to kMaxInLane: how many were written to `into`.
    std::size_t slowCarsAhead(const Vec3& position, const Vec3& forward, float reach, float slowSpeed,
                              SlowCars& into) const;

    // Every body in `scene` with an AI driver but `own`.
    void find(const Scene& scene, const Rigidbody* own);
    std::size_t count() const { return rivals_.size(); }

    // What a car at `position` heading `forward` sees up to `lookAhead` metres ahead.
    View look(const Vec3& position, const Vec3& forward, float lookAhead) const;

private:
    std::vector<Ref<Rigidbody>> rivals_;
};

}  // namespace ss
