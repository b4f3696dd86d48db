#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystemLink.h"
#include "platform/physics/PhysicsWorld.h"

namespace ss {

PhysicsSystem::PhysicsSystem(Engine& engine, const PhysicsSettings& settings)
    : engine_(engine), settings_(settings), world_(std::make_unique<PhysicsWorld>(engine.log(), settings)) {
    GameObject& holder = engine.templates().createObject(PhysicsSystemLink::kObjectName);
    PhysicsSystemLink& link = holder.addComponent<PhysicsSystemLink>();
    link.setSystem(this);
    link_ = Ref<PhysicsSystemLink>(link);
}

PhysicsSystem::~PhysicsSystem() {
    if (PhysicsSystemLink* link = link_.get()) link->setSystem(nullptr);
}

PhysicsSystem* PhysicsSystem::find(Engine& engine) {
    const PhysicsSystemLink* link = engine.templates().findObjectOfType<PhysicsSystemLink>();
    return link ? link->system() : nullptr;
}

PhysicsWorld* PhysicsSystem::worldOf(Engine& engine) {
    PhysicsSystem* system = find(engine);
    return system ? system->world_.get() : nullptr;
}

void PhysicsSystem::physicsStep(Engine& /*engine*/, float seconds) { world_->step(seconds); }

void PhysicsSystem::deliverPhysicsEvents(Engine& /*engine*/) { world_->deliverEvents(); }

void PhysicsSystem::sceneUnloading(Engine& /*engine*/, Scene& /*scene*/) {
    // The old world lets go of the leaving scene's components before they end; the next scene
    // starts from a clean simulation with the same settings.
    settings_.gravity = world_->gravity();
    world_.reset();
    world_ = std::make_unique<PhysicsWorld>(engine_.log(), settings_);
}

}  // namespace ss
