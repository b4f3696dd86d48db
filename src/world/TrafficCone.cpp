#include "world/TrafficCone.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace ss {

namespace {
constexpr float kSlowestPush = 0.5f;  // m/s: a body resting against the cone leaves it standing
}

void TrafficCone::onTriggerEnter(Component& otherCollider) {
    const auto* collider = dynamic_cast<const Collider*>(&otherCollider);
    const Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    if (knockedOver_ || !body) return;
    Vec3 push = body->velocity();
    push.y = 0.0f;
    if (glm::length(push) < kSlowestPush) return;
    push = glm::normalize(push);
    knockedOver_ = true;
    Transform& cone = transform();
    // Lying on its side with the tip pointing the way it was pushed.
    cone.setPositionAndRotation(cone.position() + push * kSlide,
                                math::fromToRotation(math::kUp, push) * cone.rotation());
}

}  // namespace ss
