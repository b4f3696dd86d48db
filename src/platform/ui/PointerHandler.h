#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace ss {

class PointerDispatcher;

// A component that takes pointer events: buttons, sliders, toggles, event triggers. The pointer
// goes to the topmost raycast graphic under it and from there up the hierarchy to the first
// object with a pointer handler; every handler on that object takes the event.
//
// A press goes down and up; released over the object it went down on, it is also a click. While
// a pointer is held, its movements are drags for the object it went down on.
class PointerHandler : public Component {
protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;

    virtual void onPointerEnter(const PointerEventData& /*event*/) {}
    virtual void onPointerExit(const PointerEventData& /*event*/) {}
    virtual void onPointerDown(const PointerEventData& /*event*/) {}
    virtual void onPointerUp(const PointerEventData& /*event*/) {}
    virtual void onPointerClick(const PointerEventData& /*event*/) {}
    virtual void onDrag(const PointerEventData& /*event*/) {}

private:
    friend class PointerDispatcher;
};

}  // namespace ss
