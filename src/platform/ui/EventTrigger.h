#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandler.h"

#include <functional>
#include <vector>

namespace ss {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag };

// A list of pointer events and what to call on each: the press and release entries of the
// on-screen controls. Entries can be appended while the game runs (a car hooks its nitro switch
// onto the nitro button when it is made); the entries run in list order.
class EventTrigger : public Behaviour<EventTrigger, PointerHandler> {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<const PointerEventData&> callback;
    };

    std::vector<Entry> triggers;

    // Appends an entry for `type` with one listener.
    void add(EventTriggerType type, std::function<void(const PointerEventData&)> listener);

protected:
    void onPointerEnter(const PointerEventData& event) override { fire(EventTriggerType::PointerEnter, event); }
    void onPointerExit(const PointerEventData& event) override { fire(EventTriggerType::PointerExit, event); }
    void onPointerDown(const PointerEventData& event) override { fire(EventTriggerType::PointerDown, event); }
    void onPointerUp(const PointerEventData& event) override { fire(EventTriggerType::PointerUp, event); }
    void onPointerClick(const PointerEventData& event) override { fire(EventTriggerType::PointerClick, event); }
    void onDrag(const PointerEventData& event) override { fire(EventTriggerType::Drag, event); }

private:
    void fire(EventTriggerType type, const PointerEventData& event);
};

}  // namespace ss
