/*
 * Keeps a list of the other AI-driven cars' bodies and answers two questions from it: what
 * surrounds a car in a level frame built from its heading, and which slow cars lie ahead within a
 * straight-line distance. The list is a snapshot, so find must run before either query, and again
 * to pick up cars added since. Both queries skip references that have gone null and leave the list
 * unchanged.
 */
#include "ai/RivalCars.h"

#include "ai/CarAIControl.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace ss {

void RivalCars::find(const Scene& scene, const Rigidbody* own) {
    rivals_.clear();
    scene.forEachObjectOfType<CarAIControl>([&](CarAIControl& driver) {
        Rigidbody* body = driver.getComponent<Rigidbody>();
        if (body && body != own) rivals_.emplace_back(body);
    });
}

RivalCars::View RivalCars::look(const Vec3& position, const Vec3& forward, float lookAhead) const {
    View view;
    const Vec3 ahead = math::normalizeSafe(Vec3(forward.x, 0.0f, forward.z));
    // Up cross ahead points right: facing (0, 0, 1), a rival offset by (-2, 0, 10) gets along 10
    // and lateral -2, so negative means left.
    const Vec3 right = glm::cross(math::kUp, ahead);
    for (const Ref<Rigidbody>& rival : rivals_) {
        const Rigidbody* body = rival.get();
        if (!body) continue;
        const Vec3 at = body->position();
        const Vec3 offset = at - position;
        const float along = glm::dot(offset, ahead);
        const float lateral = glm::dot(offset, right);
        const float aside = std::abs(lateral);
        const bool inLane = aside < kLaneHalfWidth && along > 0.0f && along < lookAhead;
        const bool beside = std::abs(along) < kBesideLength && aside < kBesideReach && aside > kBesideFrom;
        const bool besideLane = along > 0.0f && along < lookAhead && aside >= kLaneHalfWidth &&
                                aside < 2.0f * kLaneHalfWidth;
        // Most of the field is out of reach: their speed is not asked for.
        if (!inLane && !beside && !besideLane) continue;
        const float speed = glm::dot(body->velocity(), ahead);
        // Once the array is full, further cars are dropped in list order, not by distance; the
        // test below still finds the nearest.
        if (inLane && view.inLaneCount < kMaxInLane) view.inLane[view.inLaneCount++] = {along, speed};
        if (inLane && (!view.carAhead || along < view.gap)) {
            view.carAhead = true;
            view.gap = along;
            view.aheadSpeed = speed;
            view.aheadLateral = lateral;
            view.aheadPosition = at;
        }
        if (beside) {
            (lateral < 0.0f ? view.leftTaken : view.rightTaken) = true;
            float& fastest = lateral < 0.0f ? view.leftBesideSpeed : view.rightBesideSpeed;
            fastest = std::max(fastest, speed);
        }
        if (besideLane) (lateral < 0.0f ? view.leftAhead : view.rightAhead) = true;
    }
    return view;
}

// Fills `into` in list order, not nearest first, and returns how many entries are valid; cars
// found after it is full are left out.
std::size_t RivalCars::slowCarsAhead(const Vec3& position, const Vec3& forward, float reach, float slowSpeed,
                                     SlowCars& into) const {
    std::size_t count = 0;
    for (const Ref<Rigidbody>& rival : rivals_) {
        const Rigidbody* body = rival.get();
        if (!body || count == into.size()) continue;
        const Vec3 at = body->position();
        const Vec3 offset = at - position;
        // Behind or out of reach, a car's speed is not asked for.
        if (!(glm::dot(offset, forward) > 0.0f)) continue;
        const float distance = glm::length(offset);
        if (!(distance < reach)) continue;
        const Vec3 velocity = body->velocity();
        // Slowness is judged on speed in any direction, so a car crossing fast is not slow; the
        // stored speed is signed, negative when coming towards us.
        if (glm::length(velocity) < slowSpeed) into[count++] = {at, distance, glm::dot(velocity, forward)};
    }
    return count;
}

}  // namespace ss
