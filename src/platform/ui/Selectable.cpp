/*
 * Tracks whether a pointer is inside and pressing, derives one state from those flags and tints
 * the graphic to match. Every handler that changes a flag must call refreshTint, since nothing
 * polls the state.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"

namespace ss {

void Selectable::setInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // The hover flag stays, so a widget enabled again under the pointer shows Highlighted, not
    // Pressed.
    if (!interactable_) pointerDown_ = false;
    refreshTint();
}

Selectable::State Selectable::state() const {
    if (!interactable_) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::onDisable() {
    // The dispatcher skips handlers that are off, so the exit and up events that would clear these
    // flags won't arrive.
    pointerInside_ = false;
    pointerDown_ = false;
    refreshTint();
}

void Selectable::onPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    refreshTint();
}

void Selectable::onPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    refreshTint();
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    pointerDown_ = true;
    refreshTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    refreshTint();
}

void Selectable::refreshTint() {
    Graphic* graphic = targetGraphic ? targetGraphic.get() : getComponent<Graphic>();
    if (graphic == nullptr) return;
    switch (state()) {
        case State::Normal: graphic->setTint(colours.normal); break;
        case State::Highlighted: graphic->setTint(colours.highlighted); break;
        case State::Pressed: graphic->setTint(colours.pressed); break;
        case State::Disabled: graphic->setTint(colours.disabled); break;
    }
}

}  // namespace ss
