#include "platform/ui/EventTrigger.h"

namespace ss {

void EventTrigger::add(EventTriggerType type, std::function<void(const PointerEventData&)> listener) {
    Entry entry;
    entry.eventID = type;
    entry.callback.addListener(std::move(listener));
    triggers.push_back(std::move(entry));
}

void EventTrigger::fire(EventTriggerType type, const PointerEventData& event) {
    // The matching callbacks are copied first: a callback may append entries to this very list.
    std::vector<Event<const PointerEventData&>> due;
    for (const Entry& entry : triggers) {
        if (entry.eventID == type) due.push_back(entry.callback);
    }
    for (const auto& callback : due) callback.invoke(event);
}

}  // namespace ss
