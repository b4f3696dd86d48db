#pragma once

#include "platform/core/Collision.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <vector>

class btDispatcher;

namespace ss {

class Collider;
class Component;
class GameObject;

// Which colliders touch, step by step, and the reports that follow from it. During a step
// every substep's contacts are gathered (a pair that touched in any substep touched in the
// step); after the step the pairs are compared with the previous step's, and the reports are
// handed out once the step is over, so that no hook runs inside the simulation.
//
// Reports go to every component of both colliders' objects, and of the objects of the bodies
// they belong to: onTriggerEnter / onTriggerExit once per entry and exit of a collider pair in
// which one is a trigger; onCollisionEnter on the first step two solids touch and
// onCollisionStay on every later step they still do. Components on inactive objects get none.
class ContactTracker {
public:
    static constexpr int kMaxContactsPerPair = 8;
    // Solids closer than this count as touching, so that a resting body stays in contact.
    static constexpr float kContactSlop = 0.01f;
    // Room made up front, so that a full field of cars among barriers and waypoint volumes
    // steps without growing the lists.
    static constexpr std::size_t kReservedPairs = 128;

    ContactTracker();

    void beginStep() { current_.clear(); }
    void gather(btDispatcher& dispatcher, int substep);
    void endStep();
    void deliver();
    // A collider left the world: its pairs end without reports.
    void forget(std::uint32_t colliderId);
    void clear();

private:
    struct Pair {
        std::uint32_t idA = 0, idB = 0;  // idA < idB
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        int lastSubstep = -1;
        Vec3 relativeVelocity{0.0f};  // b's velocity minus a's, when they met in this step
        Vec3 impulse{0.0f};           // on a, summed over the step
        int pointCount = 0;
        std::array<ContactPoint, kMaxContactsPerPair> points{};  // normals on b, towards a
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay };
    struct Report {
        Kind kind = Kind::TriggerEnter;
        std::uint32_t idA = 0, idB = 0;
        Ref<Collider> a, b;
        Vec3 relativeVelocity{0.0f};
        Vec3 impulse{0.0f};
        std::size_t firstPoint = 0;
        int pointCount = 0;
    };

    Pair& touch(Collider& first, Collider& second, bool trigger, int substep, bool& flipped);
    void addReport(Kind kind, const Pair& pair);
    void reportCollision(const Report& report, Collider& self, Collider& other, float sign);

    std::vector<Pair> current_;    // sorted by (idA, idB)
    std::vector<Pair> previous_;   // sorted by (idA, idB)
    std::vector<Report> reports_;  // reused; the first reportCount_ are live
    std::size_t reportCount_ = 0;
    std::vector<ContactPoint> reportPoints_;
    Collision scratch_;
};

}  // namespace ss
