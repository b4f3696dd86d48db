/*
 * Keeps the list of active toggles and turns the others off when one comes on. Toggle adds and
 * removes itself; the group changes members only through Toggle::set(), which asks anyOtherOn()
 * before it lets one go off.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace ss {

bool ToggleGroup::anyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* toggle) { return toggle->isOn(); });
}

bool ToggleGroup::anyOtherOn(const Toggle& toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const Toggle* member) { return member != &toggle && member->isOn(); });
}

void ToggleGroup::add(Toggle& toggle) {
    // setGroup() and onEnable() both add, so a toggle already listed is not added twice.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
    // A listener may change the group; walk a snapshot of the members.
    const std::vector<Toggle*> members = toggles_;
    for (Toggle* other : members) {
        if (other != &toggle && other->isOn() && std::find(toggles_.begin(), toggles_.end(), other) != toggles_.end()) {
            // `toggle` is already on here, so set() does not refuse to turn this one off.
            other->set(false, notify);
        }
    }
}

}  // namespace ss
