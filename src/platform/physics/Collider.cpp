#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ss {

Collider::~Collider() {
    // The world normally lets go in onDisable; this covers a collider deleted without it.
    if (binding_->world) binding_->world->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    switch (binding_->state) {
        case ColliderBinding::State::Static: return nullptr;
        case ColliderBinding::State::Solid:
        case ColliderBinding::State::Trigger: return binding_->body ? &binding_->body->owner() : nullptr;
        default: return gameObject().getComponentInParent<Rigidbody>();  // the body it is about to join
    }
}

void Collider::refresh() {
    PhysicsWorld* world = binding_->world;
    if (!world) return;
    world->remove(*this);
    world->add(*this);
}

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsSystem::worldOf(engine())) world->add(*this);
}

void Collider::onDisable() {
    if (binding_->world) binding_->world->remove(*this);
}

}  // namespace ss
