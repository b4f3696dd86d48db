#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

#include <glm/vec4.hpp>

namespace ss {

// A window or dialog as the keyboard and the gamepad see it. While it is shown and holds the
// topmost widget drawn, the focus keeps to the buttons, sliders and toggles inside it (those of a
// scope inside it belong to that one), and going back (Escape, Backspace, a gamepad's B) presses
// its cancel button. Widgets in no scope are for the pointer only: the race's HUD, say, whose keys
// drive the car. Shown scopes register with the UI system, which leaves the keys alone while none
// is shown.
class FocusScope : public Behaviour<FocusScope> {
public:
    Ref<Button> cancelButton;     // none: going back does nothing here
    glm::vec4 focusColour{1.0f};  // the frame drawn round the focused widget

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace ss
