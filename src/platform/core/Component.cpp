/*
 * Ties a component to its surroundings: enabling goes through the owning object's scene, while
 * delayed calls and routines go to the engine's scheduler. The named operations live in a table in
 * the component itself. owner_ is null until a GameObject attaches the component, so calls that
 * need the object, scene or engine must wait until then.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace ss {

// Carries over only the enabled flag from Component's own fields; owner, lifecycle flags, serial
// and operations start at their defaults, so a copy does not count as already awoken or started.
Component::Component(const Component& original) : Object(original), enabled_(original.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the scene is told, so applyEnabled() already sees the new value.
    enabled_ = enabled;
    owner_->scene().applyEnabled(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && awoken_ && owner_->activeInHierarchy(); }

void Component::registerOperation(std::string name, std::function<void()> operation) {
    const auto existing = std::find_if(operations_.begin(), operations_.end(),
                                       [&](const Operation& entry) { return entry.name == name; });
    // Replacing in place keeps names unique, so the first match in callOperation() is the only
    // one.
    if (existing != operations_.end()) {
        existing->call = std::move(operation);
        return;
    }
    operations_.push_back({std::move(name), std::move(operation)});
}

bool Component::callOperation(std::string_view operation) {
    const auto found = std::find_if(operations_.begin(), operations_.end(),
                                    [&](const Operation& entry) { return entry.name == operation; });
    if (found == operations_.end()) return false;
    // Copy first: the operation may register or replace operations while it runs.
    const std::function<void()> call = found->call;
    call();
    return true;
}

void Component::invoke(std::string operation, float delaySeconds) {
    // Only the name is handed over; whether such an operation is registered is not checked here.
    engine().scheduler().invoke(*this, std::move(operation), delaySeconds);
}

void Component::invokeRepeating(std::string operation, float delaySeconds, float repeatSeconds) {
    engine().scheduler().invoke(*this, std::move(operation), delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(std::string_view operation) { engine().scheduler().cancel(*this, operation); }
void Component::cancelInvoke() { engine().scheduler().cancelAll(*this); }
bool Component::isInvoking(std::string_view operation) const {
    return engine().scheduler().isInvoking(*this, operation);
}

std::uint64_t Component::startRoutine(Routine routine) { return engine().scheduler().start(*this, std::move(routine)); }

// The id alone selects the routine; stopAllRoutines() selects by component instead.
void Component::stopRoutine(std::uint64_t id) { engine().scheduler().stop(id); }
void Component::stopAllRoutines() { engine().scheduler().stopAll(*this); }

}  // namespace ss
