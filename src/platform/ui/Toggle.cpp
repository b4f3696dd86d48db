/*
 * Holds an on/off state and keeps the checkmark and the group in step with it. Clicks and the
 * public setters go through set(), and the group calls it too when it turns other members off. The
 * toggle is added to its group when it is enabled and removed when it is disabled.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace ss {

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    // Only an active toggle is in the member list; an inactive one joins its new group in
    // onEnable().
    if (ToggleGroup* old = group_.get(); old && isActiveAndEnabled()) old->remove(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->add(*this);
        if (isOn_) group->notifyToggleOn(*this, true);
    }
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* group = group_.get();
    const bool grouped = group && group->isActiveAndEnabled() && isActiveAndEnabled();
    // In a group that does not allow it, the last toggle on stays on.
    if (grouped && !on && !group->allowSwitchOff && !group->anyOtherOn(*this)) return;
    // Must come before the group is told: the group turns the others off through set(), which lets
    // them go only because anyOtherOn() now finds this toggle on.
    isOn_ = on;
    if (grouped && on) group->notifyToggleOn(*this, notify);
    updateGraphic();
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::updateGraphic() {
    if (Graphic* checkmark = graphic.get()) checkmark->setToggleAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* group = group_.get()) group->add(*this);
    updateGraphic();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* group = group_.get()) group->remove(*this);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (isInteractableNow()) setIsOn(!isOn_);
}

}  // namespace ss
