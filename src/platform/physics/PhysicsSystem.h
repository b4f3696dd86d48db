#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsSettings.h"

#include <memory>

namespace ss {

class Engine;
class Log;
class PhysicsWorld;

// The engine's physics service: one PhysicsWorld for the running scene (a fresh one for every
// scene), stepped in the engine's physics phase, its reports handed out right after. Make it
// with the engine and register it with Engine::addSystem in the order the application wants:
// it is then the engine's PhysicsSystem service, and physics components find its world through
// worldOf(). It may end before the engine: it takes itself out of the frame and the services,
// and components that end later find no world.
class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine, const PhysicsSettings& settings = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    PhysicsWorld& world() { return *world_; }

    // The world of the system set up for `engine`, or null when the application made none
    // (components then simply do not simulate).
    static PhysicsWorld* worldOf(Engine& engine);

    void physicsStep(Engine& engine, float seconds) override;
    void deliverPhysicsEvents(Engine& engine) override;
    void sceneUnloading(Engine& engine, Scene& scene) override;

private:
    Log& log_;
    PhysicsSettings settings_;
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace ss
