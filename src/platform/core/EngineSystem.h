#pragma once

namespace ss {

class Engine;
class Scene;

// A service that takes part in the frame (input, physics, audio, drawing). Systems are
// registered once at start-up, in the order they run within each phase, and are found as the
// engine's services of their type while they are registered.
class EngineSystem {
public:
    EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;
    // A system that ends before its engine takes itself out of the frame and out of its services.
    virtual ~EngineSystem();

    // Before anything else in a frame: read devices and window events.
    virtual void beginFrame(Engine& /*engine*/) {}
    // After the components' physics step: advance the simulation by `seconds`, gathering
    // trigger and contact events.
    virtual void physicsStep(Engine& /*engine*/, float /*seconds*/) {}
    // Right after physicsStep: hand the gathered events to the components.
    virtual void deliverPhysicsEvents(Engine& /*engine*/) {}
    // After the late frame step, once every object has moved (listener, sound positions).
    virtual void afterLateUpdate(Engine& /*engine*/) {}
    // Draw the frame.
    virtual void draw(Engine& /*engine*/) {}
    // A scene is about to be torn down / has just been built.
    virtual void sceneUnloading(Engine& /*engine*/, Scene& /*scene*/) {}
    virtual void sceneLoaded(Engine& /*engine*/, Scene& /*scene*/) {}
    // The engine is ending while the system still lives: forget it.
    virtual void engineEnding(Engine& /*engine*/) {}

private:
    friend class Engine;
    Engine* registeredWith_ = nullptr;  // kept by Engine::joinFrame, removeSystem and its destructor
};

}  // namespace ss
