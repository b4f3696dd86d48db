/*
 * Forwards presses to the input layer, with held_ marking that a release is still owed.
 */
#include "vehicle/OnScreenControl.h"

#include "platform/core/Engine.h"

namespace ss {

void OnScreenControl::press() {
    engine().input().pressControl(control);
    held_ = true;
}

void OnScreenControl::release() {
    // Disabling an untouched control also lands here and sends nothing.
    if (!held_) return;
    engine().input().releaseControl(control);
    held_ = false;
}

void OnScreenControl::onDisable() { release(); }

}  // namespace ss
