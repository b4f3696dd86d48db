/*
 * Lists members of GarageSceneReference as pairs of a name and a member pointer, so that code can
 * walk them or look one up by its text instead of naming each in source. The entries are split
 * into three constant tables by the type they refer to: Text, Slider and GameObject. Three
 * accessors hand the tables out as read-only views. The tables describe the class and hold no
 * scene objects; a particular GarageSceneReference is needed to reach the object behind an entry.
 */
#include "garage/GarageSceneReference.h"

#include <array>

namespace ss {
namespace {

// Each string repeats its member's spelling letter for letter, "steerSensetivityPriceText"
// included. The compiler checks the member but not the string, so a rename has to change both. The
// count is written out too: one entry more than 29 doesn't compile, while a count set too high
// leaves blank entries at the end that a walk over the table would still visit.
constexpr std::array<GarageSceneReference::Field<Text>, 29> kTexts{{
    {"currencyText", &GarageSceneReference::currencyText},
    {"raceNameText", &GarageSceneReference::raceNameText},
    {"carNameText", &GarageSceneReference::carNameText},
    {"carSpeedText", &GarageSceneReference::carSpeedText},
    {"rewardText", &GarageSceneReference::rewardText},
    {"lapText", &GarageSceneReference::lapText},
    {"numberOfRacersText", &GarageSceneReference::numberOfRacersText},
    {"selectRaceText", &GarageSceneReference::selectRaceText},
    {"selectCarText", &GarageSceneReference::selectCarText},
    {"selectPaintText", &GarageSceneReference::selectPaintText},
    {"selectGlowText", &GarageSceneReference::selectGlowText},
    {"selectBrakeColorText", &GarageSceneReference::selectBrakeColorText},
    {"selectRimColorText", &GarageSceneReference::selectRimColorText},
    {"selectGlassTintText", &GarageSceneReference::selectGlassTintText},
    {"topSpeedPriceText", &GarageSceneReference::topSpeedPriceText},
    {"accelerationPriceText", &GarageSceneReference::accelerationPriceText},
    {"brakePowerPriceText", &GarageSceneReference::brakePowerPriceText},
    {"tireTractionPriceText", &GarageSceneReference::tireTractionPriceText},
    {"steerSensetivityPriceText", &GarageSceneReference::steerSensetivityPriceText},
    {"buyCarText", &GarageSceneReference::buyCarText},
    {"buyPaintText", &GarageSceneReference::buyPaintText},
    {"buyGlowText", &GarageSceneReference::buyGlowText},
    {"buyGlassTintText", &GarageSceneReference::buyGlassTintText},
    {"buyBrakeColorText", &GarageSceneReference::buyBrakeColorText},
    {"buyRimColorText", &GarageSceneReference::buyRimColorText},
    {"unlockLevelButtonText", &GarageSceneReference::unlockLevelButtonText},
    {"unlockLevelText", &GarageSceneReference::unlockLevelText},
    {"upgradeConfirmText", &GarageSceneReference::upgradeConfirmText},
    {"refusalText", &GarageSceneReference::refusalText},
}};

// Colour sliders are listed red, blue, green, not in the usual red, green, blue order, so a
// channel must be picked by name and not by its place in the group. Only glass has a fourth, alpha
// slider. The last five belong to the upgrades and follow the same order as the upgrade price
// texts and upgrade buttons, but at other positions: top speed is index 14 among the texts, 16
// here and 31 among the windows.
constexpr std::array<GarageSceneReference::Field<Slider>, 21> kSliders{{
    {"redSlider", &GarageSceneReference::redSlider},
    {"blueSlider", &GarageSceneReference::blueSlider},
    {"greenSlider", &GarageSceneReference::greenSlider},
    {"redGlowSlider", &GarageSceneReference::redGlowSlider},
    {"blueGlowSlider", &GarageSceneReference::blueGlowSlider},
    {"greenGlowSlider", &GarageSceneReference::greenGlowSlider},
    {"redBrakeSlider", &GarageSceneReference::redBrakeSlider},
    {"blueBrakeSlider", &GarageSceneReference::blueBrakeSlider},
    {"greenBrakeSlider", &GarageSceneReference::greenBrakeSlider},
    {"redGlassSlider", &GarageSceneReference::redGlassSlider},
    {"blueGlassSlider", &GarageSceneReference::blueGlassSlider},
    {"greenGlassSlider", &GarageSceneReference::greenGlassSlider},
    {"alphaGlassSlider", &GarageSceneReference::alphaGlassSlider},
    {"redRimSlider", &GarageSceneReference::redRimSlider},
    {"blueRimSlider", &GarageSceneReference::blueRimSlider},
    {"greenRimSlider", &GarageSceneReference::greenRimSlider},
    {"topSpeedSlider", &GarageSceneReference::topSpeedSlider},
    {"accelerationSlider", &GarageSceneReference::accelerationSlider},
    {"brakePowerSlider", &GarageSceneReference::brakePowerSlider},
    {"tireTractionSlider", &GarageSceneReference::tireTractionSlider},
    {"steerSensitivitySlidetr", &GarageSceneReference::steerSensitivitySlidetr},
}};

// Holds more than windows: buttons, an icon, panels and the refusal notice are here as well, since
// all of them are referred to as GameObject. An element may therefore have parts in two tables, as
// with refusalNotice here and refusalText among the texts. A new GameObject member needs its own
// entry and a higher count, or code that walks this table will pass it by.
constexpr std::array<GarageSceneReference::Field<GameObject>, 39> kWindows{{
    {"mainMenuWindow", &GarageSceneReference::mainMenuWindow},
    {"menuWindow", &GarageSceneReference::menuWindow},
    {"garageWindow", &GarageSceneReference::garageWindow},
    {"settingsMenuWindow", &GarageSceneReference::settingsMenuWindow},
    {"garageUI", &GarageSceneReference::garageUI},
    {"quitConfirmWindow", &GarageSceneReference::quitConfirmWindow},
    {"buyCarConfirmWindow", &GarageSceneReference::buyCarConfirmWindow},
    {"priceUI", &GarageSceneReference::priceUI},
    {"buyCarButton", &GarageSceneReference::buyCarButton},
    {"unlockedVehicleOptions", &GarageSceneReference::unlockedVehicleOptions},
    {"carConfirmWindow", &GarageSceneReference::carConfirmWindow},
    {"paintWindow", &GarageSceneReference::paintWindow},
    {"rimColorWindow", &GarageSceneReference::rimColorWindow},
    {"glassColorWindow", &GarageSceneReference::glassColorWindow},
    {"brakeColorWindow", &GarageSceneReference::brakeColorWindow},
    {"paintConfirmWindow", &GarageSceneReference::paintConfirmWindow},
    {"rimColorConfirmWindow", &GarageSceneReference::rimColorConfirmWindow},
    {"glassColorConfirmWindow", &GarageSceneReference::glassColorConfirmWindow},
    {"brakeColorConfirmWindow", &GarageSceneReference::brakeColorConfirmWindow},
    {"glowWindow", &GarageSceneReference::glowWindow},
    {"glowConfirmWindow", &GarageSceneReference::glowConfirmWindow},
    {"upgradesWindow", &GarageSceneReference::upgradesWindow},
    {"upgradesConfirmWindow", &GarageSceneReference::upgradesConfirmWindow},
    {"raceDetailsWindow", &GarageSceneReference::raceDetailsWindow},
    {"unlockRaceConfirmWindow", &GarageSceneReference::unlockRaceConfirmWindow},
    {"loadingWindow", &GarageSceneReference::loadingWindow},
    {"raceDetails", &GarageSceneReference::raceDetails},
    {"racesWindow", &GarageSceneReference::racesWindow},
    {"multiplayerWindow", &GarageSceneReference::multiplayerWindow},
    {"raceLockedIcon", &GarageSceneReference::raceLockedIcon},
    {"unlockRaceButton", &GarageSceneReference::unlockRaceButton},
    {"upgradeTopSpeedButton", &GarageSceneReference::upgradeTopSpeedButton},
    {"upgradeAccelerationButton", &GarageSceneReference::upgradeAccelerationButton},
    {"upgradeBrakePowerButton", &GarageSceneReference::upgradeBrakePowerButton},
    {"upgradeTireTractionButton", &GarageSceneReference::upgradeTireTractionButton},
    {"upgradeSteerSensitivityButton", &GarageSceneReference::upgradeSteerSensitivityButton},
    {"previousCarButton", &GarageSceneReference::previousCarButton},
    {"nextCarButton", &GarageSceneReference::nextCarButton},
    {"refusalNotice", &GarageSceneReference::refusalNotice},
}};

}  // namespace

// The view points at a table with static storage, so it stays valid for the whole run and may be
// kept. Its type leaves out the length, so the table can grow without a change to this signature.
std::span<const GarageSceneReference::Field<Text>> GarageSceneReference::textFields() { return kTexts; }

// The table is a compile-time constant, so this may be called even while other static objects are
// still being initialised.
std::span<const GarageSceneReference::Field<Slider>> GarageSceneReference::sliderFields() { return kSliders; }

// Entries come in table order, which follows no sorting by name, so a lookup has to scan and can't
// use a binary search.
std::span<const GarageSceneReference::Field<GameObject>> GarageSceneReference::windowFields() { return kWindows; }

}  // namespace ss
