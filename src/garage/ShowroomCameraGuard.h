#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "race/RG_RotateAround.h"

namespace ss {

// Keeps the showroom's orbit camera still while the player works a widget: a press that starts
// on a button, slider or toggle switches the orbit off until the pointer is lifted, so dragging a
// colour slider recolours the car without swinging the view round it. Presses elsewhere (on the
// car, on empty floor) reach the orbit as before.
class ShowroomCameraGuard : public Behaviour<ShowroomCameraGuard> {
public:
    Ref<RG_RotateAround> orbit;

protected:
    void update() override;

private:
    // The pointer that went down this frame, if any, in pixels from the bottom-left.
    bool pressStarted(glm::vec2& at) const;
    bool pointerHeld() const;

    bool holding_ = false;  // a press on a widget is in progress
};

}  // namespace ss
