#pragma once

#include "data/CarColorData.h"
#include "data/PlayableVehicles.h"
#include "data/PrefsKeys.h"
#include "garage/GarageSceneReference.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ss {

class RG_GarageManager;

// The garage's shop as tables: every colour part and performance upgrade a car can be bought,
// with the scene's widgets, the car data's prices and the stored keys that belong to it, so the
// garage handles all of them with one piece of code each.

// What one colour part (paint, glow, brake callipers, rims, glass) of the garage is made of.
struct GarageColourPart {
    prefs_keys::ColourPart key;
    bool RG_GarageManager::*open;  // the part's window is open and previews
    Ref<GameObject> GarageSceneReference::*window;
    Ref<GameObject> GarageSceneReference::*confirmation;
    std::array<Ref<Slider> GarageSceneReference::*, 3> sliders;  // red, green, blue
    Ref<Slider> GarageSceneReference::*alphaSlider;              // glass only
    std::int32_t PlayableVehicles::*price;
    Ref<Text> GarageSceneReference::*priceTag;
    Ref<Text> GarageSceneReference::*prompt;
    std::string_view promptText;                                 // followed by the price
    std::array<std::vector<float> CarColorData::*, 3> channels;  // red, green, blue
    std::vector<float> CarColorData::*alphaChannel;              // glass only
    std::vector<MaterialRef> PlayableVehicles::*material;        // none: the glow emitters

    bool isGlow() const { return key == prefs_keys::ColourPart::Glow; }
};

// What one performance upgrade of the garage is made of.
struct GarageUpgrade {
    prefs_keys::Upgrade key;
    std::string_view prompt;  // followed by the price
    std::int32_t PlayableVehicles::*price;
    std::vector<std::int32_t> PlayableVehicles::*levels;
    Ref<Slider> GarageSceneReference::*slider;
    Ref<GameObject> GarageSceneReference::*buyButton;
    Ref<Text> GarageSceneReference::*priceLabel;
};

const GarageColourPart& colourPart(prefs_keys::ColourPart key);
const GarageUpgrade& upgradeOf(prefs_keys::Upgrade key);

// Every colour part, indexed by prefs_keys::ColourPart, and every upgrade, by prefs_keys::Upgrade.
const std::array<GarageColourPart, 5>& colourParts();
const std::array<GarageUpgrade, 5>& upgrades();

// The order in which the garage's frame step runs the open colour previews.
const std::array<prefs_keys::ColourPart, 5>& previewOrder();

}  // namespace ss
