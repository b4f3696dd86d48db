#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace ss {

// A push button: a press released over it, while it is interactable, calls its click listeners.
class Button : public Behaviour<Button, Selectable> {
public:
    Event<> onClick;

protected:
    void onPointerClick(const PointerEventData& event) override;
};

}  // namespace ss
