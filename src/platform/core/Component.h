#pragma once

#include "platform/core/Collision.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ss {

class Engine;
class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the lifecycle hooks; everything a
// component configures is a plain member, set by the scene builder or copied from a template.
//
// Lifecycle, in order: awake (once, when its object is first active) → onEnable → start (once,
// before its first frame step) → fixedUpdate / update / lateUpdate every step and frame while
// enabled and active → onDisable → onDestroy. Trigger and contact reports arrive after the
// physics step that found them.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyPending() const { return destroyPending_; }
    // Order of making among the engine's components (a copy is made after its original).
    std::uint64_t creationSerial() const { return creationSerial_; }

    // A copy of this component for a copy of its object; references into the copied
    // hierarchy are remapped by the clone in progress.
    virtual std::unique_ptr<Component> clone() const = 0;

    // Calls by operation name (the engine's way of delaying work and binding scene events).
    void invoke(std::string operation, float delaySeconds);
    void invokeRepeating(std::string operation, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;
    // Runs a registered operation now; false when there is none of that name.
    bool callOperation(std::string_view operation);

    // Timed routines owned by this component.
    std::uint64_t startRoutine(Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();

    // Defined in GameObject.h.
    template <typename T>
    T* getComponent() const;

protected:
    Component() = default;
    Component(const Component& original);

    // Names an operation for invoke() and event bindings. Call from awake(): the table is not
    // copied with the component, since its entries capture this instance.
    void registerOperation(std::string name, std::function<void()> operation);

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Component& /*otherCollider*/) {}
    virtual void onTriggerExit(Component& /*otherCollider*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onGUI() {}
    virtual void onDestroy() {}

    // The frame phases whose hook a component's class overrides: only those call it.
    enum PhaseHook : unsigned {
        kFixedUpdateHook = 1u << 0,
        kUpdateHook = 1u << 1,
        kLateUpdateHook = 1u << 2,
        kGuiHook = 1u << 3,
    };

private:
    // Which of the phase hooks the class overrides; Behaviour works it out from the class.
    virtual unsigned phaseHooks() const { return kFixedUpdateHook | kUpdateHook | kLateUpdateHook | kGuiHook; }

    // For engine components that a system keeps in a LiveSet: joinSystems() right before
    // onEnable, leaveSystems() right before onDisable, so that a system's set holds exactly the
    // live components. Game code uses onEnable and onDisable.
    virtual void joinSystems() {}
    virtual void leaveSystems() {}

    friend class GameObject;
    friend class Scene;
    friend class ComponentHooks;

    struct Operation {
        std::string name;
        std::function<void()> call;
    };

    GameObject* owner_ = nullptr;  // set by GameObject when attached; the object owns this
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // onEnable ran and onDisable has not
    bool destroyPending_ = false;
    std::uint64_t creationSerial_ = 0;  // given by the scene that registers it
    unsigned hooks_ = 0;                // phaseHooks(), noted by the scene that registers it
    std::vector<Operation> operations_;
};

// Base for concrete components: supplies clone() through the copy constructor.
template <typename Derived, typename Base = Component>
class Behaviour : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;

private:
    // A hook is overridden unless the class's member is still Component's own: one declared
    // anywhere below Component (whatever its access) has another type or cannot be named here.
    using Hook = void (Component::*)();
    unsigned phaseHooks() const override {
        unsigned hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&Derived::fixedUpdate), Hook>; })
            hooks |= Component::kFixedUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&Derived::update), Hook>; })
            hooks |= Component::kUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&Derived::lateUpdate), Hook>; })
            hooks |= Component::kLateUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&Derived::onGUI), Hook>; })
            hooks |= Component::kGuiHook;
        return hooks;
    }
};

// The engine's access to the protected hooks, so that game code cannot call them directly.
class ComponentHooks {
public:
    static void awake(Component& c) { c.awake(); }
    static void onEnable(Component& c) { c.onEnable(); }
    static void onDisable(Component& c) { c.onDisable(); }
    static void start(Component& c) { c.start(); }
    static void update(Component& c) { c.update(); }
    static void fixedUpdate(Component& c) { c.fixedUpdate(); }
    static void lateUpdate(Component& c) { c.lateUpdate(); }
    static void onTriggerEnter(Component& c, Component& other) { c.onTriggerEnter(other); }
    static void onTriggerExit(Component& c, Component& other) { c.onTriggerExit(other); }
    static void onCollisionEnter(Component& c, const Collision& collision) { c.onCollisionEnter(collision); }
    static void onCollisionStay(Component& c, const Collision& collision) { c.onCollisionStay(collision); }
    static void onGUI(Component& c) { c.onGUI(); }
    static void onDestroy(Component& c) { c.onDestroy(); }
    static void joinSystems(Component& c) { c.joinSystems(); }
    static void leaveSystems(Component& c) { c.leaveSystems(); }
};

}  // namespace ss
