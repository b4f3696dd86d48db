#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ss {

class Engine;
class Scene;

// A scene object: a name, an optional tag, a shown (active) state, a transform and
// components. It belongs to exactly one scene, which owns it; the template library is a
// scene that never runs.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    // The copy made when a hierarchy is cloned: name, tag, shown state and local pose.
    GameObject(Scene& scene, const GameObject& original);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Shown state of this object alone, and whether it and all its parents are shown.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    bool destroyPending() const { return destroyPending_; }

    // Components.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }
    template <typename T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (auto* match = componentCast<T>(component.get()); match && !component->destroyPending()) return match;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = componentCast<T>(component.get()); match && !component->destroyPending())
                found.push_back(match);
        }
        return found;
    }
    // This object first, then its children depth first; inactive objects only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (const Transform* child : transform_.children()) {
            if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its parents up to the root.
    template <typename T>
    T* getComponentInParent() const {
        for (const Transform* node = &transform_; node; node = node->parent()) {
            if (T* found = node->gameObject().getComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;

    template <typename T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* own : getComponents<T>()) found.push_back(own);
        for (const Transform* child : transform_.children()) {
            child->gameObject().collectInChildren(found, includeInactive);
        }
    }

    void attach(std::unique_ptr<Component> component);
    // Hierarchy notifications from the transform.
    void onParentChanged();
    std::size_t rootIndex() const;
    void setRootIndex(std::size_t index);

    Scene* scene_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // kept by the scene whenever this or a parent changes
    bool destroyPending_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::getComponent() const {
    return gameObject().getComponent<T>();
}

}  // namespace ss
