/*
 * Owns the objects of a scene and decides when the hooks of their components run. A component
 * enters through registerComponent, is woken by activate, sits in the phase sets between
 * deliverEnable and deliverDisable, and leaves through retire. The flags awoken_, enableDelivered_
 * and started_ record what it has already been told, so that repeated calls do not deliver a hook
 * twice. While a BuildScope is open, waking waits for the outermost one to close. Destruction is
 * deferred as well: destroy marks and queues, and flushDestroyed later runs the farewell hooks and
 * deletes.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <unordered_set>

namespace ss {

Scene::Scene(Engine& engine, std::string name, Lifecycle lifecycle)
    : engine_(engine), name_(std::move(name)), lifecycle_(lifecycle) {}

Scene::~Scene() { tearDown(); }

// ---- creation ---------------------------------------------------------------------------

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& created = *objects_.back();
    // Listed as a root first, even when a parent follows; onRootChanged is what takes a parented
    // transform off this list.
    roots_.push_back(&created.transform());
    if (parent) created.transform().setParent(parent, false);
    return created;
}

// Scopes nest by counting, so an inner build that ends inside a larger one wakes nothing yet.
Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.openBuilds_; }

Scene::BuildScope::~BuildScope() {
    if (--scene_.openBuilds_ == 0) scene_.closeBuild();
}

void Scene::closeBuild() {
    // Wake in creation order; what the woken components create is handled by their own calls.
    std::vector<Ref<Component>> waiting;
    // Swapping empties the member before any hook runs, so a build opened by a hook collects into
    // a fresh list and this loop's vector stays unchanged.
    waiting.swap(awaitingActivation_);
    for (const Ref<Component>& component : waiting) {
        // The reference reads empty if an earlier hook got the component deleted. A component on
        // an inactive object is dropped from the wait here and is woken by refreshActivity once
        // its object becomes active.
        if (component && component->gameObject().activeInHierarchy()) activate(*component);
    }
}

GameObject& Scene::instantiate(const GameObject& original, Transform* parent) {
    BuildScope build(*this);
    // Declared after build and therefore destroyed before it: the hooks that closeBuild wakes run
    // when this scope has already ended.
    CloneScope clone;
    // Reserve an anchor for every object and component first, so that a reference to any
    // part of the original resolves to its copy whatever the order of copying.
    std::vector<const GameObject*> pending{&original};
    while (!pending.empty()) {
        const GameObject* node = pending.back();
        pending.pop_back();
        clone.reserve(*node);
        for (const auto& component : node->components()) clone.reserve(*component);
        for (const Transform* child : node->transform().children()) pending.push_back(&child->gameObject());
    }
    return cloneNode(original, parent);
}

GameObject& Scene::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation) {
    // Holds the count above zero when the inner instantiate returns (1, 2, back to 1), so awake
    // and onEnable already see the final position and rotation.
    BuildScope build(*this);
    GameObject& copy = instantiate(original, nullptr);
    copy.transform().setPositionAndRotation(position, rotation);
    return copy;
}

GameObject& Scene::cloneNode(const GameObject& original, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, original));
    GameObject& copy = *objects_.back();
    roots_.push_back(&copy.transform());
    if (parent) copy.transform().setParent(parent, false);
    // Settles the activity flag before components are attached, so they find their object in its
    // final state. Hooks stay quiet, because instantiate holds a build open.
    refreshActivity(copy);
    for (const auto& component : original.components()) {
        // A component already marked for destruction is left out of the copy.
        if (!component->destroyPending()) copy.attach(component->clone());
    }
    for (const Transform* child : original.transform().children()) {
        cloneNode(child->gameObject(), &copy.transform());
    }
    return copy;
}

void Scene::registerComponent(Component& component) {
    // Serial and hook mask must be set before activation: the phase walks are bounded by serial,
    // and joinPhases reads hooks_ to choose the sets.
    component.creationSerial_ = engine_.nextComponentSerial();
    component.hooks_ = component.phaseHooks();
    components_.push_back(&component);
    // Without a lifecycle the component is listed but gets neither awake nor onEnable.
    if (!runsLifecycle()) return;
    if (openBuilds_ > 0) {
        awaitingActivation_.emplace_back(component);
    } else if (component.gameObject().activeInHierarchy()) {
        activate(component);
    }
}

// ---- activity ---------------------------------------------------------------------------

void Scene::refreshActivity(GameObject& object) {
    const Transform* parent = object.transform().parent();
    const bool active = object.activeSelf() && (!parent || parent->gameObject().activeInHierarchy());
    // An unchanged flag ends the descent, since children depend on this object only through it.
    // Switching off a parent therefore skips a child that was already off, along with everything
    // below it.
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    // Snapshot: a hook may add components to this object.
    std::vector<Component*> components;
    for (const auto& component : object.components()) components.push_back(component.get());
    for (Component* component : components) {
        if (active) {
            activate(*component);
        } else {
            deactivate(*component);
        }
    }
    for (Transform* child : object.transform().children()) refreshActivity(child->gameObject());
}

// Can be called repeatedly. awoken_ is set before the hook, so a nested call does not wake the
// component again, and the enable conditions are read after awake, which may have changed them.
void Scene::activate(Component& component) {
    if (!runsLifecycle() || openBuilds_ > 0 || tearingDown_) return;
    if (!component.awoken_) {
        component.awoken_ = true;
        ComponentHooks::awake(component);
    }
    if (component.enabled_ && !component.enableDelivered_ && component.gameObject().activeInHierarchy()) {
        deliverEnable(component);
    }
}

// Leaves enabled_ and awoken_ alone, so switching the object on again delivers onEnable without a
// second awake.
void Scene::deactivate(Component& component) {
    if (component.enableDelivered_) deliverDisable(component);
    // Routines belong to an active object: switching it off ends them.
    if (runsLifecycle()) engine_.scheduler().stopAll(component);
}

void Scene::applyEnabled(Component& component) {
    // Before awake, or on an inactive object, a change of enabled_ has no immediate effect;
    // activate reads the flag when the time comes.
    if (!component.awoken_ || !component.gameObject().activeInHierarchy()) return;
    if (component.enabled_ && !component.enableDelivered_) {
        deliverEnable(component);
    } else if (!component.enabled_ && component.enableDelivered_) {
        deliverDisable(component);
    }
}

void Scene::deliverEnable(Component& component) {
    // The systems' live sets first: onEnable may switch the component off again at once.
    component.enableDelivered_ = true;
    joinPhases(component);
    ComponentHooks::joinSystems(component);
    ComponentHooks::onEnable(component);
}

void Scene::deliverDisable(Component& component) {
    // The flag is cleared and the sets are left before onDisable runs. If that hook leads to a new
    // enable, its joins come last and stand.
    component.enableDelivered_ = false;
    leavePhases(component);
    ComponentHooks::leaveSystems(component);
    ComponentHooks::onDisable(component);
}

void Scene::joinPhases(Component& component) {
    // A component disabled before its start has run gets back in line here when it is enabled
    // again.
    if (!component.started_) phases_.unstarted.add(component);
    if (component.hooks_ & Component::kFixedUpdateHook) phases_.fixedUpdate.add(component);
    if (component.hooks_ & Component::kUpdateHook) phases_.update.add(component);
    if (component.hooks_ & Component::kLateUpdateHook) phases_.lateUpdate.add(component);
    if (component.hooks_ & Component::kGuiHook) phases_.gui.add(component);
}

void Scene::leavePhases(Component& component) {
    // Removes from all five sets without consulting hooks_, so it also covers a component that
    // runStarts has already taken out of unstarted.
    for (LiveSet<Component>* phase :
         {&phases_.unstarted, &phases_.fixedUpdate, &phases_.update, &phases_.lateUpdate, &phases_.gui}) {
        phase->remove(component);
    }
}

// ---- hierarchy order ----------------------------------------------------------------------

void Scene::onRootChanged(GameObject& object) {
    // Keeps roots_ equal to the transforms without a parent, free of duplicates. Calling it when
    // nothing changed does nothing, and a new root goes to the end.
    Transform* transform = &object.transform();
    const auto found = std::find(roots_.begin(), roots_.end(), transform);
    if (transform->parent() && found != roots_.end()) roots_.erase(found);
    if (!transform->parent() && found == roots_.end()) roots_.push_back(transform);
}

std::size_t Scene::rootIndex(const GameObject& object) const {
    // An object that is not a root yields roots_.size(), one past the last valid index.
    const auto found = std::find(roots_.begin(), roots_.end(), &object.transform());
    return static_cast<std::size_t>(found - roots_.begin());
}

void Scene::setRootIndex(GameObject& object, std::size_t index) {
    Transform* transform = &object.transform();
    // The index counts positions after the removal: with roots A, B, C, moving A to 1 gives B, A,
    // C, and an index of 9 is capped to 2, the end. The parent is not checked, so pass root
    // objects only.
    roots_.erase(std::remove(roots_.begin(), roots_.end(), transform), roots_.end());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots_.size())), transform);
}

namespace {
// Visits a node, then its whole subtree, then the next sibling. A node that fails the match does
// not hide its children.
template <typename Match>
GameObject* searchDepthFirst(const std::vector<Transform*>& nodes, const Match& match) {
    for (Transform* node : nodes) {
        if (match(node->gameObject())) return &node->gameObject();
        if (GameObject* found = searchDepthFirst(node->children(), match)) return found;
    }
    return nullptr;
}

template <typename Match>
void collectDepthFirst(const std::vector<Transform*>& nodes, const Match& match, std::vector<GameObject*>& found) {
    for (Transform* node : nodes) {
        if (match(node->gameObject())) found.push_back(&node->gameObject());
        collectDepthFirst(node->children(), match, found);
    }
}
}  // namespace

// With several objects of the same name, the first active one in hierarchy order wins.
GameObject* Scene::find(std::string_view name) const {
    return searchDepthFirst(roots_, [&](const GameObject& o) { return o.activeInHierarchy() && o.name() == name; });
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
    return searchDepthFirst(roots_, [&](const GameObject& o) { return o.name() == name; });
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    return searchDepthFirst(roots_, [&](const GameObject& o) { return o.activeInHierarchy() && o.compareTag(tag); });
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    collectDepthFirst(
        roots_, [&](const GameObject& o) { return o.activeInHierarchy() && o.compareTag(tag); }, found);
    return found;
}

// ---- destruction ------------------------------------------------------------------------

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The scheduler runs an action only while its owner lives, so plain pointers do (and
        // keep the action small enough to need no heap block of its own).
        engine_.scheduler().after(object, delaySeconds, [this, target = &object] { destroy(*target); });
        return;
    }
    // The flag keeps the object to one queue entry however often destroy is called. It stays alive
    // and usable until flushDestroyed.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    doomedObjects_.emplace_back(object);
}

void Scene::destroy(Component& component, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        engine_.scheduler().after(component, delaySeconds, [this, target = &component] { destroy(*target); });
        return;
    }
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    doomedComponents_.emplace_back(component);
}

void Scene::retire(Component& component) {
    // Runs first so that onDisable precedes onDestroy. A component that was never woken gets
    // neither.
    deactivate(component);
    if (component.awoken_) ComponentHooks::onDestroy(component);
    // Comes after the hooks, so actions and routines that onDestroy itself started are dropped
    // too. Freeing the memory is left to the caller.
    engine_.scheduler().cancelAll(component);
    engine_.scheduler().stopAll(component);
    components_.erase(std::remove(components_.begin(), components_.end(), &component), components_.end());
}

void Scene::destroyNow(GameObject& object) {
    // Collect the subtree, say goodbye to every component, then unlink and delete.
    std::vector<GameObject*> subtree{&object};
    // Indexed on purpose: push_back may reallocate the vector, which would invalidate iterators.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform().children()) subtree.push_back(&child->gameObject());
    }
    for (GameObject* node : subtree) {
        // Marked before the hooks, so a destroy() of this node from its own onDestroy returns at
        // once.
        node->destroyPending_ = true;
        for (const auto& component : node->components()) retire(*component);
    }
    object.transform().detachFromParent();
    // Has to follow the detach: an object without a parent is what onRootChanged puts into roots_,
    // and the entry must be gone before the delete.
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object.transform()), roots_.end());
    const std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return doomed.count(o.get()) > 0; });
}

void Scene::flushDestroyed() {
    // onDestroy may destroy more; keep going until nothing is left.
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        std::vector<Ref<Component>> components;
        // Hooks may queue more while this batch runs; those land in the emptied member and are
        // taken by the next round of the outer loop.
        components.swap(doomedComponents_);
        for (const Ref<Component>& doomed : components) {
            Component* component = doomed.get();
            // Empty when the component was deleted since it was queued, for example together with
            // its object in an earlier round.
            if (!component) continue;
            retire(*component);
            auto& owned = component->gameObject().components_;
            // Deletes the component before the object batch starts, so if its object is doomed
            // too, destroyNow does not retire it a second time.
            std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(doomedObjects_);
        for (const Ref<GameObject>& doomed : objects) {
            if (GameObject* object = doomed.get()) destroyNow(*object);
        }
    }
}

void Scene::tearDown() {
    // From here on activate returns at once, so a hook that creates components cannot wake them.
    tearingDown_ = true;
    // Every pending onDisable is delivered before the first onDestroy. Both loops walk a copy,
    // because registerComponent may grow components_ from within a hook.
    for (Component* component : std::vector<Component*>(components_)) {
        if (component->enableDelivered_) deliverDisable(*component);
    }
    for (Component* component : std::vector<Component*>(components_)) {
        if (component->awoken_) ComponentHooks::onDestroy(*component);
    }
    components_.clear();
    phases_ = Phases{};
    roots_.clear();
    for (auto& object : objects_) object->transform().detachFromParent();
    objects_.clear();
    doomedObjects_.clear();
    doomedComponents_.clear();
}

// ---- frame phases -------------------------------------------------------------------------

template <typename Hook>
void Scene::runPhase(LiveSet<Component>& phase, Hook hook) {
    // Components made during the phase wait for the next one; one switched on or off by another
    // runs if it is on at its turn.
    phase.forEachUpTo(engine_.lastComponentSerial(), [&](Component& component) {
        // An enabled component joins its phase sets at once, but is passed over until runStarts
        // has set started_.
        if (component.started_ && component.isActiveAndEnabled()) hook(component);
    });
}

void Scene::runStarts() {
    phases_.unstarted.forEachUpTo(engine_.lastComponentSerial(), [this](Component& component) {
        // Removed before the checks, so an entry is used up whether or not it starts; joinPhases
        // adds an unstarted component again at its next enable.
        phases_.unstarted.remove(component);
        if (component.started_ || !component.isActiveAndEnabled()) return;
        // Set before the hook, so switching the component off and on inside start does not queue a
        // second start.
        component.started_ = true;
        ComponentHooks::start(component);
    });
}

void Scene::runFixedUpdate() { runPhase(phases_.fixedUpdate, ComponentHooks::fixedUpdate); }
void Scene::runUpdate() { runPhase(phases_.update, ComponentHooks::update); }
void Scene::runLateUpdate() { runPhase(phases_.lateUpdate, ComponentHooks::lateUpdate); }
void Scene::runGUI() { runPhase(phases_.gui, ComponentHooks::onGUI); }

std::uint64_t Scene::phaseVisits() const {
    return phases_.unstarted.visited() + phases_.fixedUpdate.visited() + phases_.update.visited() +
           phases_.lateUpdate.visited() + phases_.gui.visited();
}

}  // namespace ss
