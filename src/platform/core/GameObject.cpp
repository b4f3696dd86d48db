/*
 * Constructs scene objects and reports changes in their activity, components and parent to the
 * owning scene, which then updates its own records.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace ss {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Parent, children and components are not copied here. The Object base must be copied first so
// this copy takes the anchor reserved for it.
GameObject::GameObject(Scene& scene, const GameObject& original)
    : Object(original),
      scene_(&scene),
      name_(original.name_),
      tag_(original.tag_),
      activeSelf_(original.activeSelf_),
      transform_(*this) {
    transform_.copyLocalPose(original.transform_);
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::setActive(bool active) {
    // An unchanged value returns early and spares the scene a refresh.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->refreshActivity(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // The owner is set before registration so the scene receives a component that already knows
    // its object. The reference is taken before the move empties the pointer.
    component->owner_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_->registerComponent(attached);
}

void GameObject::onParentChanged() {
    scene_->onRootChanged(*this);
    scene_->refreshActivity(*this);
}

std::size_t GameObject::rootIndex() const { return scene_->rootIndex(*this); }
void GameObject::setRootIndex(std::size_t index) { scene_->setRootIndex(*this, index); }

}  // namespace ss
