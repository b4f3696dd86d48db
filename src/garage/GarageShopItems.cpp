/*
 * Holds the garage's shop as two constant tables, one row per colour part and one per upgrade,
 * plus the order of the colour previews. A row stores pointers to members rather than objects, so
 * the garage manager combines it with its own scene record, car data and colour data at the moment
 * of use, and no row owns or caches anything. The accessors hand out a row by key or a whole table
 * for loops. Lookup by key uses the enumerator's numeric value as the position, so the rows must
 * stand in the order of the enumerators.
 */
#include "garage/GarageShopItems.h"

#include "garage/RG_GarageManager.h"

namespace ss {

using PrefsColourPart = prefs_keys::ColourPart;
using PrefsUpgrade = prefs_keys::Upgrade;

namespace {

using Ui = GarageSceneReference;
using Colours = CarColorData;
using Cars = PlayableVehicles;

// Indexed by prefs_keys::ColourPart.
constexpr std::array<GarageColourPart, 5> kColourParts{{
    {PrefsColourPart::Paint,
     &RG_GarageManager::colorChange,
     &Ui::paintWindow,
     &Ui::paintConfirmWindow,
     {&Ui::redSlider, &Ui::greenSlider, &Ui::blueSlider},
     nullptr,
     &Cars::paintPrice,
     &Ui::selectPaintText,
     &Ui::buyPaintText,
     "Paint this car\nfor\n",
     {&Colours::redValues, &Colours::greenValues, &Colours::blueValues},
     nullptr,
     &Cars::carMaterial},
    {PrefsColourPart::Glow,
     &RG_GarageManager::glowChange,
     &Ui::glowWindow,
     &Ui::glowConfirmWindow,
     {&Ui::redGlowSlider, &Ui::greenGlowSlider, &Ui::blueGlowSlider},
     nullptr,
     &Cars::glowPrice,
     &Ui::selectGlowText,
     &Ui::buyGlowText,
     "Change Neon Light\nfor\n",
     {&Colours::redGlowValues, &Colours::greenGlowValues, &Colours::blueGlowValues},
     nullptr,
     nullptr},
    {PrefsColourPart::Brake,
     &RG_GarageManager::brakeColorChange,
     &Ui::brakeColorWindow,
     &Ui::brakeColorConfirmWindow,
     {&Ui::redBrakeSlider, &Ui::greenBrakeSlider, &Ui::blueBrakeSlider},
     nullptr,
     &Cars::brakeColorPrice,
     &Ui::selectBrakeColorText,
     &Ui::buyBrakeColorText,
     "Change Brake Color\nfor\n",
     {&Colours::redBrakeValues, &Colours::greenBrakeValues, &Colours::blueBrakeValues},
     nullptr,
     &Cars::brakeMaterial},
    {PrefsColourPart::Rim,
     &RG_GarageManager::rimColorChange,
     &Ui::rimColorWindow,
     &Ui::rimColorConfirmWindow,
     {&Ui::redRimSlider, &Ui::greenRimSlider, &Ui::blueRimSlider},
     nullptr,
     &Cars::rimColorPrice,
     &Ui::selectRimColorText,
     &Ui::buyRimColorText,
     "Change Rim Color\nfor\n",
     {&Colours::redRimValues, &Colours::greenRimValues, &Colours::blueRimValues},
     nullptr,
     &Cars::rimMaterial},
    {PrefsColourPart::Glass,
     &RG_GarageManager::glassColorChange,
     &Ui::glassColorWindow,
     &Ui::glassColorConfirmWindow,
     {&Ui::redGlassSlider, &Ui::greenGlassSlider, &Ui::blueGlassSlider},
     &Ui::alphaGlassSlider,
     &Cars::glassColorPrice,
     &Ui::selectGlassTintText,
     &Ui::buyGlassTintText,
     "Change Glass Tint\nfor\n",
     {&Colours::redGlassValues, &Colours::greenGlassValues, &Colours::blueGlassValues},
     &Colours::alphaGlassValues,
     &Cars::glassMaterial},
}};

// The order in which the frame step runs the open previews.
constexpr std::array<PrefsColourPart, 5> kPreviewOrder{PrefsColourPart::Paint, PrefsColourPart::Brake,
                                                       PrefsColourPart::Rim, PrefsColourPart::Glass,
                                                       PrefsColourPart::Glow};

// Indexed by prefs_keys::Upgrade.
constexpr std::array<GarageUpgrade, 5> kUpgrades{{
    {PrefsUpgrade::TopSpeed, "Upgrade Top Speed\nfor\n", &Cars::upgradeSpeedPrice, &Cars::topSpeedLevel,
     &Ui::topSpeedSlider, &Ui::upgradeTopSpeedButton, &Ui::topSpeedPriceText},
    {PrefsUpgrade::Torque, "Upgrade Acceleration\nfor\n", &Cars::upgradeAccelerationPrice, &Cars::torqueLevel,
     &Ui::accelerationSlider, &Ui::upgradeAccelerationButton, &Ui::accelerationPriceText},
    {PrefsUpgrade::Brake, "Upgrade Brake Power\nfor\n", &Cars::upgradeBrakesPrice, &Cars::brakeTorqueLevel,
     &Ui::brakePowerSlider, &Ui::upgradeBrakePowerButton, &Ui::brakePowerPriceText},
    {PrefsUpgrade::TireTraction, "Upgrade Tire Traction\nfor\n", &Cars::upgradeTiresPrice, &Cars::tireTractionLevel,
     &Ui::tireTractionSlider, &Ui::upgradeTireTractionButton, &Ui::tireTractionPriceText},
    {PrefsUpgrade::SteerSensitivity, "Upgrade Steer Sensitivity\nfor\n", &Cars::upgradeSteeringPrice,
     &Cars::steerSensitivityLevel, &Ui::steerSensitivitySlidetr, &Ui::upgradeSteerSensitivityButton,
     &Ui::steerSensetivityPriceText},
}};

}  // namespace

// Takes the row by the key's numeric value and does not compare it with the row's own key field. A
// new or moved enumerator needs its row at the same position, or a button would open one part's
// window and charge another's price. The index must be below 5, the number of rows.
const GarageColourPart& colourPart(PrefsColourPart key) { return kColourParts[static_cast<std::size_t>(key)]; }
// Same lookup by position: the row found here decides which price is charged and which level list
// grows.
const GarageUpgrade& upgradeOf(PrefsUpgrade key) { return kUpgrades[static_cast<std::size_t>(key)]; }

// Returns the constant table itself, so references to its rows stay valid for the whole run.
const std::array<GarageColourPart, 5>& colourParts() { return kColourParts; }
// The manager also walks this table to find the upgrade that a prompt text belongs to, so the
// prompts must differ from one another.
const std::array<GarageUpgrade, 5>& upgrades() { return kUpgrades; }
// Kept apart from the table because Glow runs last here, while the table, indexed by key, has it
// second.
const std::array<PrefsColourPart, 5>& previewOrder() { return kPreviewOrder; }

}  // namespace ss
