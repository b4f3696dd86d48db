#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace ss {

class Toggle;

// Toggles of which at most one is on (radio buttons).
class ToggleGroup : public Behaviour<ToggleGroup> {
public:
    ToggleGroup() = default;
    // A copy starts with no members: its toggles join it when they are shown.
    ToggleGroup(const ToggleGroup& original) : Behaviour(original), allowSwitchOff(original.allowSwitchOff) {}

    bool allowSwitchOff = false;

    bool anyTogglesOn() const;

private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);
    bool anyOtherOn(const Toggle& toggle) const;
    // Turns every other member off.
    void notifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Toggle*> toggles_;  // the shown members; each removes itself when hidden
};

}  // namespace ss
