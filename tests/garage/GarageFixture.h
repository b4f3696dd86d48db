/*
 * Builds a complete garage in memory for the garage tests and gives them short ways to drive and
 * inspect it. startGarage asks for the engine, which is made on first use with its clips, scenes
 * and templates, and loads "Garage"; that load runs buildGarage, which fills a new manager with
 * labels, sliders, windows and cars. Store, game data and materials belong to the fixture and
 * outlast a load, so a second startGarage acts as a restart that keeps what was saved. A test that
 * wants another store or culture must set it before the engine exists.
 */
#pragma once

#include "data/ContentLoader.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "garage/GarageSceneReference.h"
#include "garage/RG_GarageManager.h"
#include "garage/RG_SettingsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/Toggle.h"
#include "platform/video/Material.h"
#include "platform/video/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ss::testing {

// The names every garage test uses.
namespace keys = prefs_keys;
using Ui = GarageSceneReference;
using Operation = void (RG_GarageManager::*)();  // a garage operation, as a button calls it

// Three cars (car 0 owned by the configuration), three races (races 1 and 2 locked), three music
// tracks in list order.
inline constexpr std::string_view kGarageContent = R"([PlayableVehicles]
startingCurrency = 10000
paintPrice = 100
brakeColorPrice = 110
rimColorPrice = 120
glassColorPrice = 130
glowPrice = 140
upgradeSpeedPrice = 200
upgradeAccelerationPrice = 210
upgradeBrakesPrice = 220
upgradeTiresPrice = 230
upgradeSteeringPrice = 240
numberOfCars = 3
vehicles = ["hatchback", "coupe", "roadster"]
topSpeed = [150.0, 120.0, 130.0]
levelBonusTopSpeed = [5.0, 4.0, 4.5]
vehicleNames = ["Sparrow", "Kestrel", "Falcon"]
price = [0, 5000, 8000]
carUnlocked = [true, false, false]

[OpponentVehicles]
opponentNames = ["Ava", "Marco", "Lena"]
vehicles = ["coupe", "hatchback", "roadster"]
topSpeed = [115, 112.5, 118]

[RaceData]
numberOfRaces = 3
raceNames = ["Harbour", "Canyon", "Summit"]
circuit = ["harbour", "canyon", "summit"]
raceLocked = [false, true, true]
unlockAmount = [0, 2000, 3000]
firstPrize = [100, 150, 200]
secondPrize = [50, 75, 100]
thirdPrize = [25, 40, 50]
raceLaps = [3, 2, 1]
lapLimit = [5, 4, 3]
numberOfRacers = [4, 2, 1]
racerLimit = [4, 4, 4]

[AudioData]
musicSelection = "ListOrder"
music = ["Music - Neon Drive", "Music - Harbour Lights", "Music - Dust Runner"]
menuSelect = "Menu Select"
menuBack = "Menu Back"

[InputData]
pauseKey = "p"
resetKey = "r"

[Garage]
purchaseLevelUnlock = "On"
autoUnlockNextRace = "On"
lockButtonText = "Locked"
openWorldName = "Proving Ground"
developerAddress = "https://slipstream.example/developer"
reviewAddress = "https://slipstream.example/review"

[Ads]
bannerUnitId = "banner"
interstitialUnitId = "interstitial"
storePageAddress = "https://slipstream.example/store"
)";

// The garage scene as its builder would make it: an object named after every field of
// GarageSceneReference, display models with glow emitters, race pictures, the car templates'
// glow emitters and shared materials, the settings window. The engine has a memory store, the
// virtual audio device and the null render device; frames are driven by hand.
class GarageTest : public ::testing::Test {
public:
    // Every frame advances by the same 0.02 s, so results do not depend on the speed of the
    // machine.
    static constexpr float kFrame = 1.0f / 50.0f;
    // This and kRaces must agree with numberOfCars and numberOfRaces in kGarageContent.
    static constexpr int kCars = 3;
    static constexpr int kRaces = 3;
    // 25 frames, short enough for a test to play a track to its end.
    static constexpr double kMusicSeconds = 0.5;
    // Five frames; a test that counts menu sounds has to do so before they pass.
    static constexpr double kMenuSoundSeconds = 0.1;

    // Each part has its own material, so a colour written to the wrong part shows up.
    struct CarMaterials {
        std::shared_ptr<Material> paint = std::make_shared<Material>();
        std::shared_ptr<Material> brake = std::make_shared<Material>();
        std::shared_ptr<Material> rim = std::make_shared<Material>();
        std::shared_ptr<Material> glass = std::make_shared<Material>();
    };

    GarageTest() {
        // Keeps every log line, so that a test can look for a message afterwards.
        log.setSink([this](Log::Level, std::string_view line) { logLines.emplace_back(line); });
    }

    // The engine is made on first use, so a test may pick the culture first.
    Engine& engine() {
        if (!engine_) makeEngine();
        return *engine_;
    }

    // Loads the garage scene and runs the frame in which it starts.
    void startGarage() {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(engine().loadScene("Garage"));
        frames(2);
        ASSERT_EQ(engine().activeSceneName(), "Garage");
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine().frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame, where a bare cast would turn a quotient just under 5
    // into 4. So 0.1 s gives 5 frames and 0.5 s gives 25.
    void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // Looks the manager up on each call, because every load of the scene makes a new one. A
    // reference kept from before a second startGarage must not be used after it.
    RG_GarageManager& garage() {
        auto* manager = engine().scene().findObjectOfType<RG_GarageManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    RG_SettingsManager& settings() { return *engine().scene().findObjectOfType<RG_SettingsManager>(); }
    // The manager's own table of scene objects, the one the build helpers below fill in.
    GarageSceneReference& ui() { return garage().uI; }

    // Takes a pointer to a field, so a test names the label as &Ui::currencyText and gets the one
    // of the current scene.
    std::string text(Ref<Text> GarageSceneReference::*label) { return (ui().*label)->text(); }
    // buildWindows gives the windows no parent, so the object's own flag is all there is to ask.
    bool shown(Ref<GameObject> GarageSceneReference::*window) { return (ui().*window)->activeSelf(); }
    Slider& slider(Ref<Slider> GarageSceneReference::*field) { return *(ui().*field); }

    // Sound objects of that name under the audio container, ended ones not yet removed included.
    int soundObjects(std::string_view name) {
        int count = 0;
        GameObject* container = garage().audioContainer.get();
        // No container simply means no sounds.
        if (container == nullptr) return 0;
        for (const Transform* child : container->transform().children()) {
            // An object marked for destruction can still be among the children, but no longer
            // counts.
            if (child->gameObject().name() == name && !child->gameObject().destroyPending()) ++count;
        }
        return count;
    }
    // The number present now, not the number ever played: it falls again once ended sounds are
    // removed. Compare two counts taken close together.
    int selectSounds() { return soundObjects(RG_GarageManager::kMenuSelectObjectName); }
    int backSounds() { return soundObjects(RG_GarageManager::kMenuBackObjectName); }

    // Tells a missing key from one that holds a default value, which getInt and getFloat cannot
    // do.
    bool stored(std::string_view key) { return store->find(key).has_value(); }

    // Which of the objects are shown (display models, race pictures).
    static std::vector<bool> shownStates(const std::vector<Ref<GameObject>>& objects) {
        std::vector<bool> result;
        for (const auto& object : objects) result.push_back(object->activeSelf());
        return result;
    }

    // Includes inactive objects, since many windows are hidden when the scene starts.
    GameObject& windowObject(std::string_view name) {
        GameObject* object = engine().scene().findIncludingInactive(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // Declared before the engine and the render device that are given it, so it is destroyed after
    // them.
    Log log;
    std::vector<std::string> logLines;
    // Read once, when the engine is made; a later change has no effect.
    std::string cultureName = "en-US";
    std::shared_ptr<PrefsStore> store =
        std::make_shared<MemoryPrefsStore>();  // a test may swap in another before engine()
    std::shared_ptr<VirtualAudioDevice> audio = std::make_shared<VirtualAudioDevice>();
    // The manager works on this object and not on a private copy, so a test can read a purchase
    // from it, such as a bought glow in carColorData.
    GameData data = ContentLoader::loadText(kGarageContent, "garage-test.toml");
    // One set per car. The scene points to these same objects on every load, so a test can read a
    // colour here without going through the manager.
    std::array<CarMaterials, kCars> materials;
    // Indexed by car number, and empty until the first call of engine().
    std::vector<Ref<ParticleSystem>> templateGlows;  // the car templates' glow emitters

private:
    void makeEngine() {
        video_ = std::make_shared<NullRenderDevice>(log);
        engine_ = std::make_unique<Engine>(
            log, 1234,
            Engine::Services{store, nullptr, std::make_shared<const Culture>(Culture::fromName(cultureName)), audio,
                             video_});
        // The system is a member of the fixture, declared before engine_, and so outlives the
        // engine it is added to.
        engine_->addSystem(audioSystem_);
        addClips();
        // The builder runs on each load, not here. By then the rest of makeEngine is done, so
        // templateGlows is full when buildGarage copies it.
        engine_->scenes().add("Garage", [this](Scene& scene) { buildGarage(scene); });
        // Empty scenes for the garage to leave for. Their names are the race's index and name, as
        // in "0Harbour", and the openWorldName; they must follow kGarageContent.
        for (const char* name : {"0Harbour", "1Canyon", "2Summit", "Proving Ground"}) {
            engine_->scenes().add(name, [](Scene&) {});
        }
        for (int car = 0; car < kCars; ++car) {
            GameObject& carTemplate = engine_->templates().createObject("Car Template " + std::to_string(car));
            // The glow is a child of the car template, so a copy of the template carries it along.
            GameObject& glow = engine_->templates().createObject("Neon Glow", &carTemplate.transform());
            templateGlows.emplace_back(glow.addComponent<ParticleSystem>());
        }
    }

    void addClips() {
        // Makes a clip of zeros at 1000 samples a second: 0.5 s gives 500 samples and 0.1 s gives
        // 100. Only the length matters to the tests.
        const auto silence = [](std::string name, double seconds) {
            constexpr int kRate = 1000;
            return std::make_shared<const AudioClip>(
                std::move(name), kRate, 1, std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f));
        };
        // The names come from the loaded data, so every track in the list has a clip.
        for (const std::string& track : data.audioData.music) {
            engine_->resources().add<const AudioClip>(track, silence(track, kMusicSeconds));
        }
        // These have to equal menuSelect and menuBack in kGarageContent.
        for (const char* name : {"Menu Select", "Menu Back"}) {
            engine_->resources().add<const AudioClip>(name, silence(name, kMenuSoundSeconds));
        }
    }

    void buildGarage(Scene& scene) {
        GameObject& root = scene.createObject("Garage Manager");
        auto& manager = root.addComponent<RG_GarageManager>();
        // The manager gets the fixture's data before anything else is attached to it.
        manager.configure(data);
        buildLabels(scene, manager.uI);
        buildSliders(scene, manager.uI);
        buildWindows(scene, manager.uI);
        PlayableVehicles& cars = data.playableVehicles;
        // The order of creation is the car number: every list filled here is indexed by it.
        for (int car = 0; car < kCars; ++car) {
            GameObject& model = scene.createObject("Car Model " + std::to_string(car));
            // Separate from the glow on the car template, so a preview can change one and leave
            // the other alone.
            GameObject& glow = scene.createObject("Display Glow", &model.transform());
            manager.sceneCarModel.emplace_back(model);
            manager.sceneCarGlowLight.emplace_back(glow.addComponent<ParticleSystem>());
            const auto entry = static_cast<std::size_t>(car);
            // at() throws if the loader made fewer entries than kCars, where operator[] would
            // write past the end.
            cars.carMaterial.at(entry) = materials[entry].paint;
            cars.brakeMaterial.at(entry) = materials[entry].brake;
            cars.rimMaterial.at(entry) = materials[entry].rim;
            cars.glassMaterial.at(entry) = materials[entry].glass;
        }
        cars.carGlowLight = templateGlows;
        for (int race = 0; race < kRaces; ++race) {
            manager.raceImage.emplace_back(scene.createObject("Race Image " + std::to_string(race)));
        }
        manager.lobbyManager = &scene.createObject("Lobby Manager");
        buildSettings(scene);
    }

    // Walks the table of text fields, which pairs each name with its member, so a field added to
    // that table gets its object without a change here.
    static void buildLabels(Scene& scene, GarageSceneReference& ui) {
        for (const auto& field : GarageSceneReference::textFields()) {
            ui.*field.member = &scene.createObject(std::string(field.name)).addComponent<Text>();
        }
    }

    static void buildSliders(Scene& scene, GarageSceneReference& ui) {
        // The five sliders that show upgrade levels; the remaining ones in the table set colours.
        const std::array<Ref<Slider> GarageSceneReference::*, 5> levelSliders{
            &GarageSceneReference::topSpeedSlider, &GarageSceneReference::accelerationSlider,
            &GarageSceneReference::brakePowerSlider, &GarageSceneReference::tireTractionSlider,
            &GarageSceneReference::steerSensitivitySlidetr};
        for (const auto& field : GarageSceneReference::sliderFields()) {
            auto& slider = scene.createObject(std::string(field.name)).addComponent<Slider>();
            // Upgrade levels are whole steps up to 9, while the colour sliders keep the defaults
            // of Slider and can take fractions such as 0.2.
            if (std::find(levelSliders.begin(), levelSliders.end(), field.member) != levelSliders.end()) {
                slider.setMaxValue(9.0f);
                slider.setWholeNumbers(true);
            }
            ui.*field.member = &slider;
        }
    }

    // As the scene starts: the main menu, with the garage view's panels ready behind it.
    static void buildWindows(Scene& scene, GarageSceneReference& ui) {
        // These must be spelled as in windowFields(): a name that matches no field is passed over
        // without an error, and its window stays hidden.
        constexpr std::array<std::string_view, 12> shownAtStart{"mainMenuWindow",
                                                                "menuWindow",
                                                                "garageWindow",
                                                                "previousCarButton",
                                                                "nextCarButton",
                                                                "unlockRaceButton",
                                                                "unlockedVehicleOptions",
                                                                "upgradeTopSpeedButton",
                                                                "upgradeAccelerationButton",
                                                                "upgradeBrakePowerButton",
                                                                "upgradeTireTractionButton",
                                                                "upgradeSteerSensitivityButton"};
        for (const auto& field : GarageSceneReference::windowFields()) {
            GameObject& window = scene.createObject(std::string(field.name));
            // Set for every window, so one that is not listed above starts hidden.
            window.setActive(std::find(shownAtStart.begin(), shownAtStart.end(), field.name) != shownAtStart.end());
            ui.*field.member = &window;
        }
    }

    static void buildSettings(Scene& scene) {
        GameObject& object = scene.createObject("Settings Manager");
        auto& settings = object.addComponent<RG_SettingsManager>();
        auto& toggle = scene.createObject("audioToggle").addComponent<Toggle>();
        // Flipping the toggle reaches the settings only through this listener.
        toggle.onValueChanged.addListener(Ref<RG_SettingsManager>(settings), &RG_SettingsManager::UpdateAudio);
        settings.audioToggle = &toggle;
        settings.qualityText = &scene.createObject("qualityText").addComponent<Text>();
        settings.qualityTextPrefix = "Quality: ";
        settings.difficultyText = &scene.createObject("difficultyText").addComponent<Text>();
        settings.difficultyTextPrefix = "Difficulty: ";
    }

    std::shared_ptr<NullRenderDevice> video_;
    AudioSystem audioSystem_;
    // Declared last and so destroyed first, while the audio system, the render device and the log
    // still exist.
    std::unique_ptr<Engine> engine_;
};

}  // namespace ss::testing
