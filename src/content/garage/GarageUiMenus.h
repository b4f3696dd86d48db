#pragma once

#include "content/garage/GarageUiContext.h"

#include <string>
#include <string_view>

namespace ss {

class Google_mobile_ads;
class RG_SettingsManager;
class Text;

// The garage's menus: the main menu (the game's title and the menu panel: garage, settings, rate
// us, more games, quit), the settings window that takes the menu panel's place (sound, graphics
// quality, the opponents' difficulty, review), the quit question, the balance in the top-left corner, which stays in
// view over every window, with the notice of a refused purchase below it, and the loading screen.
class GarageUiMenus {
public:
    static constexpr std::string_view kTitle = "SLIPSTREAM";
    static constexpr std::string_view kQualityPrefix = "Quality: ";
    static constexpr std::string_view kDifficultyPrefix = "Difficulty: ";
    static constexpr float kRefusalWidth = 460.0f;  // between the balance and the car's name at 1280 wide
    static constexpr float kRefusalHeight = 56.0f;
    static constexpr float kRefusalTop = 116.0f;

    static void build(const GarageUiContext& context, RG_SettingsManager& settings, Google_mobile_ads& ads);
    static void buildBalance(const GarageUiContext& context, GameObject& statusCanvas);
    static void buildLoading(const GarageUiContext& context, GameObject& loadingCanvas);

private:
    struct Stepper {
        std::string name;  // "Quality": the row's objects are named after it
        RG_SettingsManager& settings;
        void (RG_SettingsManager::*down)();
        void (RG_SettingsManager::*up)();
    };

    static void buildMenuPanel(const GarageUiContext& context, GameObject& mainMenu, Google_mobile_ads& ads);
    static void buildSettings(const GarageUiContext& context, GameObject& mainMenu, RG_SettingsManager& settings);
    static void buildQuitQuestion(const GarageUiContext& context);
    static void buildRefusalNotice(const GarageUiContext& context, GameObject& statusCanvas);
    static Text& stepperRow(const GarageUiContext& context, GameObject& window, const UiKit::Place& place,
                            const Stepper& stepper);
};

}  // namespace ss
