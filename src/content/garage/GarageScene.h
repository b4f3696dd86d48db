#pragma once

#include <string_view>

namespace ss {

class GameData;
class Scene;

// "Garage", the game's first scene and its menu: the showroom (Showroom) with the car on display
// under the orbit camera, the garage manager (RG_GarageManager) that runs it, the settings
// (RG_SettingsManager), the ads (Google_mobile_ads) and the whole interface: main menu, settings,
// garage view, colour and upgrade windows, race selection, confirmations, the balance and the
// loading screen (GarageUi…). Every object a field of the garage's records refers to is named
// after that field, every other button after the operation it calls. Building it puts the cars'
// shared materials and template glows into PlayableVehicles' lists, where the garage colours them.
//
// The car templates (CarTemplates::build) should exist before the scene loads, so that a bought
// neon glow reaches the template's emitter too; without them only the display models change.
class GarageScene {
public:
    static constexpr std::string_view kName = "Garage";
    static constexpr std::string_view kManagerName = "Garage Manager";
    static constexpr std::string_view kLobbyManagerName = "Lobby Manager";

    static void build(Scene& scene, GameData& data);
};

}  // namespace ss
