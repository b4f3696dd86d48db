/*
 * Passes a click on to the listeners if the button is interactable when it arrives.
 */
#include "platform/ui/Button.h"

namespace ss {

void Button::onPointerClick(const PointerEventData&) {
    if (isInteractableNow()) onClick.invoke();
}

}  // namespace ss
