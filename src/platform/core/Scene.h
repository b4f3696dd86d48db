#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/LiveSet.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class Engine;

// One scene: the objects it owns, their hierarchy, and the lifecycle calls of their
// components. The template library is a scene whose lifecycle never runs: its objects exist
// only to be copied.
class Scene {
public:
    enum class Lifecycle { Runs, Dormant };

    Scene(Engine& engine, std::string name, Lifecycle lifecycle = Lifecycle::Runs);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    bool runsLifecycle() const { return lifecycle_ == Lifecycle::Runs; }

    // Creation. While a build is open (scene building, cloning), components are woken only
    // when it closes, so that every configured field is in place first.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // A deep copy of `original` (from this or another scene) with references inside it
    // pointing at the copies.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation);

    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Look-ups in hierarchy order (roots in order, each depth first).
    GameObject* find(std::string_view name) const;  // active objects only
    GameObject* findIncludingInactive(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <typename T>
    T* findObjectOfType() const {
        for (Component* component : components_) {
            if (auto* match = dynamic_cast<T*>(component); match && component->gameObject().activeInHierarchy())
                return match;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> found;
        forEachObjectOfType<T>([&](T& match) { found.push_back(&match); });
        return found;
    }
    // The same objects handed to `visit` one by one, without building a list (for every-frame
    // work). Components that `visit` adds are visited too.
    template <typename T, typename Visit>
    void forEachObjectOfType(Visit&& visit) const {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* component = components_[i];
            if (auto* match = dynamic_cast<T*>(component); match && component->gameObject().activeInHierarchy())
                visit(*match);
        }
    }
    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Destruction happens at the end of the frame (or after a delay in game time); until then
    // the object still exists, afterwards every reference to it reads as empty.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component, float delaySeconds = 0.0f);
    void flushDestroyed();
    // Ends every object of the scene (onDisable, onDestroy), as a scene change does.
    void tearDown();

    // Frame phases, driven by the engine. Each calls its hook on the live components whose class
    // overrides it, in creation order: components made during a phase wait for the next one.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void runGUI();
    // Components the phases have called so far: the work frames did, for tests.
    std::uint64_t phaseVisits() const;

private:
    friend class GameObject;
    friend class Component;

    void registerComponent(Component& component);
    void refreshActivity(GameObject& object);
    void activate(Component& component);
    void deactivate(Component& component);
    void applyEnabled(Component& component);
    void deliverEnable(Component& component);
    void deliverDisable(Component& component);
    void joinPhases(Component& component);
    void leavePhases(Component& component);
    void onRootChanged(GameObject& object);
    std::size_t rootIndex(const GameObject& object) const;
    void setRootIndex(GameObject& object, std::size_t index);
    GameObject& cloneNode(const GameObject& original, Transform* parent);
    void closeBuild();
    void retire(Component& component);
    void destroyNow(GameObject& object);
    template <typename Hook>
    void runPhase(LiveSet<Component>& phase, Hook hook);

    Engine& engine_;
    std::string name_;
    Lifecycle lifecycle_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> components_;  // every component not yet destroyed, in creation order
    // The live components each phase calls.
    struct Phases {
        LiveSet<Component> unstarted;
        LiveSet<Component> fixedUpdate;
        LiveSet<Component> update;
        LiveSet<Component> lateUpdate;
        LiveSet<Component> gui;
    };
    Phases phases_;
    std::vector<Ref<Component>> awaitingActivation_;
    std::vector<Ref<GameObject>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    int openBuilds_ = 0;
    bool tearingDown_ = false;
};

}  // namespace ss
