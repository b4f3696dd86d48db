#include "platform/physics/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace ss {

WheelCollider::~WheelCollider() {
    // The world normally lets go in onDisable; this covers a wheel deleted without it.
    if (state_->world) state_->world->remove(*this);
}

void WheelCollider::onEnable() {
    if (PhysicsWorld* world = PhysicsSystem::worldOf(engine())) world->add(*this);
}

void WheelCollider::onDisable() {
    if (state_->world) state_->world->remove(*this);
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    hit = state_->hit;
    return state_->grounded;
}

float WheelCollider::rpm() const { return state_->angularVelocity * 60.0f / (2.0f * math::kPi); }

float WheelCollider::suspensionExtension() const {
    const float travel = std::max(0.0f, suspensionDistance);
    return state_->extension < 0.0f ? travel : std::min(state_->extension, travel);
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& mount = transform();
    position = mount.transformPoint(center) - mount.up() * suspensionExtension();
    rotation = mount.rotation() * math::angleAxis(steerAngle, math::kUp) *
               math::angleAxis(state_->spin * math::kRad2Deg, math::kRight);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    // Before its first step in a world the wheel names the body it is about to drive.
    if (state_->body) return &state_->body->owner();
    return state_->pending || !state_->world ? gameObject().getComponentInParent<Rigidbody>() : nullptr;
}

}  // namespace ss
