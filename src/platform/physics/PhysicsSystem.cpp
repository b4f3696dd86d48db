#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace ss {

PhysicsSystem::PhysicsSystem(Engine& engine, const PhysicsSettings& settings)
    : log_(engine.log()), settings_(settings), world_(std::make_unique<PhysicsWorld>(engine.log(), settings)) {}

// Leaving the frame is the base class's work; components that end later find no world and
// simply let go of their bodies.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsWorld* PhysicsSystem::worldOf(Engine& engine) {
    PhysicsSystem* system = engine.findService<PhysicsSystem>();
    return system ? system->world_.get() : nullptr;
}

void PhysicsSystem::physicsStep(Engine& /*engine*/, float seconds) { world_->step(seconds); }

void PhysicsSystem::deliverPhysicsEvents(Engine& /*engine*/) { world_->deliverEvents(); }

void PhysicsSystem::sceneUnloading(Engine& /*engine*/, Scene& /*scene*/) {
    // The old world lets go of the leaving scene's components before they end; the next scene
    // starts from a clean simulation with the same settings.
    settings_.gravity = world_->gravity();
    world_.reset();
    world_ = std::make_unique<PhysicsWorld>(log_, settings_);
}

}  // namespace ss
