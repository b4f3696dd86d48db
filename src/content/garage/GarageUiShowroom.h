#pragma once

#include "content/garage/GarageUiContext.h"

namespace ss {

// The garage view (`garageUI`): the paging arrows at either side of the car, the car's name and
// top speed in the top-right corner, and along the bottom the garage panel (`garageWindow`): the
// price and buy button of a car not owned (`priceUI`, `buyCarButton`) or the options of an owned
// one (`unlockedVehicleOptions`: paint, neon, brakes, rims, glass, upgrades), and the way back to
// the main menu, to the multiplayer window and to the races. Also the car purchase confirmation
// and the multiplayer window.
//
// The car purchase confirmation is also `buyCarConfirmWindow`, the window the garage closes when
// the car on display changes or the view is left: a confirmation must never stay open over a car
// other than the one it offers.
class GarageUiShowroom {
public:
    static constexpr float kPanelWidth = 1000.0f;

    // Returns `garageUI`, where the other windows of the view (colours, upgrades, races) go.
    static GameObject& build(const GarageUiContext& context);

private:
    static void buildPaging(const GarageUiContext& context, GameObject& view);
    static void buildCarInfo(const GarageUiContext& context, GameObject& view);
    static void buildGaragePanel(const GarageUiContext& context, GameObject& view);
    static void buildPurchase(const GarageUiContext& context, GameObject& panel, float top);
    static void buildMultiplayer(const GarageUiContext& context, GameObject& view);
};

}  // namespace ss
