#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <array>

namespace ss {

class startLights;

// The start lights again on the HUD, where the player sees them whatever stands in front of the
// display over the grid: each HUD lamp is lit while the display shows its lamp (its cover hidden),
// and the row takes itself down with the display.
class HudStartLights : public Behaviour<HudStartLights> {
public:
    Ref<startLights> display;
    std::array<Ref<GameObject>, 3> lamps;  // red, yellow, green: the lit faces on the HUD

protected:
    void lateUpdate() override;
};

}  // namespace ss
