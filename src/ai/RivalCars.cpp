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
    const Vec3 right = glm::cross(math::kUp, ahead);
    for (const Ref<Rigidbody>& rival : rivals_) {
        const Rigidbody* body = rival.get();
        if (!body) continue;
        const Vec3 offset = body->position() - position;
        const float along = glm::dot(offset, ahead);
        const float lateral = glm::dot(offset, right);
        const bool inLane = std::abs(lateral) < kLaneHalfWidth && along > 0.0f && along < lookAhead;
        const float speed = glm::dot(body->velocity(), ahead);
        if (inLane && view.inLaneCount < kMaxInLane) view.inLane[view.inLaneCount++] = {along, speed};
        if (inLane && (!view.carAhead || along < view.gap)) {
            view.carAhead = true;
            view.gap = along;
            view.aheadSpeed = speed;
            view.aheadLateral = lateral;
            view.aheadPosition = body->position();
        }
        const float aside = std::abs(lateral);
        if (std::abs(along) < kBesideLength && aside < kBesideReach && aside > kBesideFrom) {
            (lateral < 0.0f ? view.leftTaken : view.rightTaken) = true;
            float& fastest = lateral < 0.0f ? view.leftBesideSpeed : view.rightBesideSpeed;
            fastest = std::max(fastest, speed);
        }
        if (along > 0.0f && along < lookAhead && aside >= kLaneHalfWidth && aside < 2.0f * kLaneHalfWidth) {
            (lateral < 0.0f ? view.leftAhead : view.rightAhead) = true;
        }
    }
    return view;
}

std::size_t RivalCars::slowCarsAhead(const Vec3& position, const Vec3& forward, float reach, float slowSpeed,
                                     SlowCars& into) const {
    std::size_t count = 0;
    for (const Ref<Rigidbody>& rival : rivals_) {
        const Rigidbody* body = rival.get();
        if (!body || count == into.size()) continue;
        const Vec3 offset = body->position() - position;
        const float distance = glm::length(offset);
        const float speed = glm::dot(body->velocity(), forward);
        if (glm::dot(offset, forward) > 0.0f && distance < reach && glm::length(body->velocity()) < slowSpeed)
            into[count++] = {body->position(), distance, speed};
    }
    return count;
}

}  // namespace ss
