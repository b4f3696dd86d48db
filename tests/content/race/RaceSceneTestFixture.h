#pragma once

#include "content/GameContentNames.h"
#include "content/GameScenes.h"
#include "content/kit/GameSounds.h"
#include "content/race/RaceScene.h"
#include "data/ContentLoader.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SceneRenderer.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/NullRenderDevice.h"
#include "race/RG_SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ss::testing {

// The game's own content (or the content file `content`), car templates, sounds and every scene
// as the game registers them (GameScenes) in a headless engine: a memory store, input, virtual
// audio, null video, physics, and (for the HUD's layout) the scene renderer and the UI system
// unless `drawn` is off, its figures written as `culture` writes them. Frames are driven by hand;
// stored keys are set before a scene is loaded.
class RaceSceneTestFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit RaceSceneTestFixture(bool drawn = true,
                                  const std::filesystem::path& content = SLIPSTREAM_SOURCE_DIR "/content/game.toml",
                                  std::string_view culture = "en-US")
        : store(std::make_shared<MemoryPrefsStore>()),
          input(std::make_shared<Input>(log)),
          video(std::make_shared<NullRenderDevice>(log, glm::ivec2(1280, 720))),
          inputSystem(*input),
          renderer(*video),
          engine(log, 4321,
                 Engine::Services{store, input, std::make_shared<const Culture>(Culture::fromName(culture)),
                                  std::make_shared<VirtualAudioDevice>(), video}),
          physics(engine),
          data(new GameData(ContentLoader::loadFile(content, gameContentNames()))) {
        log.setLevel(Log::Level::Silent);
        engine.addSystem(inputSystem);
        engine.addSystem(physics);
        engine.addSystem(audioSystem);
        if (drawn) {
            engine.addSystem(renderer);
            ui = UiSystem::install(engine, renderer, sharedFonts());
        }
        const GameSounds& clips = sounds();
        for (std::string_view name : clips.names())
            engine.resources().add<const AudioClip>(std::string(name), clips.find(name));
        GameScenes::registerAll(engine, data);
    }

    // Stores race `race` as the chosen one and loads its scene: it is built at the end of the
    // first frame, and its components have started in the second.
    void loadRace(int race) {
        store->setInt(prefs_keys::raceNumber(), race);
        store->setString(prefs_keys::gameMode(), prefs_values::singlePlayer);
        ASSERT_TRUE(engine.loadScene(RaceScene::sceneName(data->raceData, race)));
        frames(2);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    void seconds(float duration) { frames(static_cast<int>(duration / kFrame + 0.5f)); }
    // Frames until the countdown has released the cars.
    void untilReleased() {
        for (int i = 0; i < 60 * 10 && !manager().countUp; ++i) frames(1);
        ASSERT_TRUE(manager().countUp);
    }

    GameObject& object(std::string_view name) {
        GameObject* found = engine.scene().findIncludingInactive(name);
        if (!found) throw std::runtime_error("no object named " + std::string(name));
        return *found;
    }
    RG_SceneManager& manager() { return *object(RG_SceneManager::kObjectName).getComponent<RG_SceneManager>(); }

    Log log;
    std::shared_ptr<MemoryPrefsStore> store;
    std::shared_ptr<Input> input;
    std::shared_ptr<NullRenderDevice> video;
    InputSystem inputSystem;
    AudioSystem audioSystem;
    SceneRenderer renderer;
    Engine engine;
    PhysicsSystem physics;
    std::shared_ptr<GameData> data;
    std::shared_ptr<UiSystem> ui;

private:
    // Synthesized once for every test of the run.
    static const GameSounds& sounds() {
        static const GameSounds made = GameSounds::build(Log{});
        return made;
    }
};

}  // namespace ss::testing
