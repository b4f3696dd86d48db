#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <span>
#include <string>
#include <string_view>

namespace ss {

// The garage scene's user interface as the garage manager sees it: labels, sliders and windows
// (a window is any scene object shown or hidden as a whole). The scene builder sets every field;
// an empty reference skips whatever would use it. The builder names each object after its field
// ("currencyText", "paintWindow"), which is how scenario scripts find them; the field tables at
// the end list every reference with that name, so a builder can make and wire them in a loop.
struct GarageSceneReference {
    std::string developerAddress;  // opened by Button_More
    std::string reviewAddress;     // opened by Button_Review

    Ref<Text> currencyText;        // the balance
    Ref<Text> raceNameText;        // name of the race on display
    Ref<Text> carNameText;         // name of the car on display
    Ref<Text> carSpeedText;        // top speed of the car on display
    Ref<Text> rewardText;          // prize money of the race on display
    Ref<Text> lapText;             // laps of the race on display
    Ref<Text> numberOfRacersText;  // racers of the race on display
    Ref<Text> selectRaceText;      // caption of the race select button
    Ref<Text> selectCarText;       // price tag of a car not owned
    Ref<Text> selectPaintText;     // price tags of the colour parts
    Ref<Text> selectGlowText;
    Ref<Text> selectBrakeColorText;
    Ref<Text> selectRimColorText;
    Ref<Text> selectGlassTintText;
    Ref<Text> topSpeedPriceText;  // prices of one level of each upgrade
    Ref<Text> accelerationPriceText;
    Ref<Text> brakePowerPriceText;
    Ref<Text> tireTractionPriceText;
    Ref<Text> steerSensetivityPriceText;
    Ref<Text> buyCarText;  // purchase prompts
    Ref<Text> buyPaintText;
    Ref<Text> buyGlowText;
    Ref<Text> buyGlassTintText;
    Ref<Text> buyBrakeColorText;
    Ref<Text> buyRimColorText;
    Ref<Text> unlockLevelButtonText;  // caption of the unlock-race button
    Ref<Text> unlockLevelText;        // race unlock prompt
    Ref<Text> upgradeConfirmText;     // upgrade prompt; also says which upgrade is on offer
    Ref<Text> refusalText;            // why a purchase was refused and by how much

    // Colour sliders, 0..1.
    Ref<Slider> redSlider;
    Ref<Slider> blueSlider;
    Ref<Slider> greenSlider;
    Ref<Slider> redGlowSlider;
    Ref<Slider> blueGlowSlider;
    Ref<Slider> greenGlowSlider;
    Ref<Slider> redBrakeSlider;
    Ref<Slider> blueBrakeSlider;
    Ref<Slider> greenBrakeSlider;
    Ref<Slider> redGlassSlider;
    Ref<Slider> blueGlassSlider;
    Ref<Slider> greenGlassSlider;
    Ref<Slider> alphaGlassSlider;
    Ref<Slider> redRimSlider;
    Ref<Slider> blueRimSlider;
    Ref<Slider> greenRimSlider;
    // Level displays, 0..9.
    Ref<Slider> topSpeedSlider;
    Ref<Slider> accelerationSlider;
    Ref<Slider> brakePowerSlider;
    Ref<Slider> tireTractionSlider;
    Ref<Slider> steerSensitivitySlidetr;

    Ref<GameObject> mainMenuWindow;
    Ref<GameObject> menuWindow;    // the panel the settings window replaces
    Ref<GameObject> garageWindow;  // the garage view's main panel
    Ref<GameObject> settingsMenuWindow;
    Ref<GameObject> garageUI;  // the garage view as a whole
    Ref<GameObject> quitConfirmWindow;
    Ref<GameObject> buyCarConfirmWindow;  // closed when the car on display changes or the view is left
    Ref<GameObject> priceUI;              // price panel of a car not owned
    Ref<GameObject> buyCarButton;
    Ref<GameObject> unlockedVehicleOptions;  // the options of an owned car
    Ref<GameObject> carConfirmWindow;        // car purchase confirmation
    Ref<GameObject> paintWindow;
    Ref<GameObject> rimColorWindow;
    Ref<GameObject> glassColorWindow;
    Ref<GameObject> brakeColorWindow;
    Ref<GameObject> paintConfirmWindow;
    Ref<GameObject> rimColorConfirmWindow;
    Ref<GameObject> glassColorConfirmWindow;
    Ref<GameObject> brakeColorConfirmWindow;
    Ref<GameObject> glowWindow;
    Ref<GameObject> glowConfirmWindow;
    Ref<GameObject> upgradesWindow;
    Ref<GameObject> upgradesConfirmWindow;
    Ref<GameObject> raceDetailsWindow;  // details of an unlocked race
    Ref<GameObject> unlockRaceConfirmWindow;
    Ref<GameObject> loadingWindow;  // shown while a race or free drive loads
    Ref<GameObject> raceDetails;    // second details panel of an unlocked race
    Ref<GameObject> racesWindow;
    Ref<GameObject> multiplayerWindow;
    Ref<GameObject> raceLockedIcon;
    Ref<GameObject> unlockRaceButton;
    Ref<GameObject> upgradeTopSpeedButton;
    Ref<GameObject> upgradeAccelerationButton;
    Ref<GameObject> upgradeBrakePowerButton;
    Ref<GameObject> upgradeTireTractionButton;
    Ref<GameObject> upgradeSteerSensitivityButton;
    Ref<GameObject> previousCarButton;
    Ref<GameObject> nextCarButton;
    Ref<GameObject> refusalNotice;  // the short-lived notice round refusalText

    // One reference of the record with the name its scene object carries.
    template <typename T>
    struct Field {
        std::string_view name;
        Ref<T> GarageSceneReference::*member;
    };
    // Every label, slider and window, in declaration order.
    static std::span<const Field<Text>> textFields();
    static std::span<const Field<Slider>> sliderFields();
    static std::span<const Field<GameObject>> windowFields();
};

}  // namespace ss
