#pragma once

#include "content/garage/GarageUiContext.h"

namespace ss {

// The upgrades window of an owned car: for each of the five performance values its level bar
// (0 to 9, shown only), the price of one level and the button that buys it; and the upgrade
// purchase confirmation.
class GarageUiUpgrades {
public:
    static constexpr float kWindowWidth = 540.0f;

    static void build(const GarageUiContext& context, GameObject& view);

private:
    // A slider the player reads but cannot move: no handle, a notch between levels.
    static void makeLevelBar(const GarageUiContext& context, Slider& bar);
};

}  // namespace ss
