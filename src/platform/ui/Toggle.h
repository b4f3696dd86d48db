#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"

namespace ss {

// An on/off switch: a click flips it, its checkmark graphic shows while it is on, and its change
// listeners run once for each change. In a group, turning one toggle on turns the others off;
// unless the group allows it, the last toggle that is on cannot be turned off.
class Toggle : public Behaviour<Toggle, Selectable> {
public:
    Ref<Graphic> graphic;  // the checkmark
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

protected:
    void onEnable() override;
    void onDisable() override;
    void onPointerClick(const PointerEventData& event) override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void updateGraphic();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace ss
