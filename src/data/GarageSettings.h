#pragma once

#include <cstdint>
#include <string>

namespace ss {

// Settings of the garage scene that the content file configures.
class GarageSettings {
public:
    // The garage's own on/off setting; an unconfigured setting is On.
    enum class Switch : std::int32_t { On = 0, Off = 1 };

    Switch purchaseLevelUnlock = Switch::On;  // Off hides the button that buys a race unlock
    Switch autoUnlockNextRace = Switch::On;   // a top-three finish unlocks and selects the next race
    std::string lockButtonText;               // caption of the select-race label on a locked race
    std::string openWorldName;                // scene name of the free-drive scene
    std::string developerAddress;             // web address of the developer's page
    std::string reviewAddress;                // web address where the player rates the game
};

}  // namespace ss
