/*
 * Starts the garage scene in a headless engine and drives it by named clicks. Construction loads
 * the game data, builds the car templates from it, registers the scene's builder and runs the
 * scene until it has started, so a test body can look objects up at once. The click lists of
 * uiStates feed GarageSceneFixture::click one name at a time, and each list counts from a freshly
 * loaded scene, not from the state before it.
 */
#pragma once

#include "content/GameContentNames.h"
#include "content/cars/CarTemplates.h"
#include "content/garage/GarageScene.h"
#include "data/ContentLoader.h"
#include "data/GameData.h"
#include "garage/RG_GarageManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ss::testing {

// The garage in a drawn headless engine with the game's content and car templates.
class GarageSceneFixture : public UiFixture {
protected:
    GarageSceneFixture()
        : UiFixture(Engine::Services{std::make_shared<MemoryPrefsStore>(), nullptr,
                                     std::make_shared<const Culture>(Culture::fromName("en-US")),
                                     std::make_shared<VirtualAudioDevice>(), nullptr},
                    7),
          data(ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml", gameContentNames())) {
        engine.addSystem(audioSystem);
        CarTemplates::build(engine, data);
        // The builder holds this and reads data when a scene is built, so a later loadScene builds
        // again from the same fixture's data.
        engine.scenes().add(std::string(GarageScene::kName), [this](Scene& scene) { GarageScene::build(scene, data); });
        engine.loadScene(GarageScene::kName);
        frames(2);  // the scene is put in place at the end of the first frame and starts in the second
    }

    // A refused click fails the test and skips the frame, but ASSERT_FALSE returns only from this
    // method, so the caller's next clicks still run.
    void click(std::string_view name) {
        const UiRefusal refused = ui->click(object(name));
        ASSERT_FALSE(refused) << name << ": " << *refused;
        frames(1);
    }
    // Looked up anew on each call, so after a reload it gives the manager of the scene now loaded.
    RG_GarageManager& garage() { return *engine.scene().findObjectOfType<RG_GarageManager>(); }

    AudioSystem audioSystem;
    GameData data;
};

// What a player sees, window by window: each state is reached by clicking as a player would.
struct UiState {
    std::string name;
    // Object names in click order; the order matters, as an earlier click opens the window that
    // holds a later button.
    std::vector<std::string> clicks;
};

inline const std::vector<UiState>& uiStates() {
    static const std::vector<UiState> states{
        {"main menu", {}},
        {"settings", {"Button_Settings"}},
        {"quit question", {"Button_QuitGame"}},
        {"garage view", {"Button_Play"}},
        {"car for sale", {"Button_Play", "nextCarButton"}},
        {"car purchase", {"Button_Play", "nextCarButton", "buyCarButton"}},
        {"paint", {"Button_Play", "Button_Paint"}},
        {"paint purchase", {"Button_Play", "Button_Paint", "SelectPaint"}},
        {"neon glow", {"Button_Play", "Button_Glow", "SelectGlow"}},
        {"brake callipers", {"Button_Play", "Button_BrakeColor", "SelectBrakeColor"}},
        {"rims", {"Button_Play", "Button_RimColor", "SelectRimColor"}},
        {"glass tint", {"Button_Play", "Button_GlassColor", "SelectGlassColor"}},
        {"upgrades", {"Button_Play", "Button_Upgrades"}},
        {"upgrade purchase", {"Button_Play", "Button_Upgrades", "upgradeBrakePowerButton"}},
        {"races", {"Button_Play", "Button_RaceSelection"}},
        {"locked race", {"Button_Play", "Button_RaceSelection", "NextRace"}},
        {"race unlock", {"Button_Play", "Button_RaceSelection", "NextRace", "unlockRaceButton"}},
        {"multiplayer", {"Button_Play", "Button_MultiplayerGame"}},
        {"loading", {"Button_Play", "Button_RaceSelection", "SelectRace"}},
    };
    return states;
}

}  // namespace ss::testing
