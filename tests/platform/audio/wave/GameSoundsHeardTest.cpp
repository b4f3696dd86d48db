// The game's own sounds on a real sound output: a player's run (the garage's buttons, the Proving
// Ground driven through the gears at full throttle, nitro, a hard braking turn, the garage again)
// is played headless with OpenAL on OpenAL Soft's wave-file output, frames driven by hand. Each
// run keeps one clip audible and every other one silent, so what the file holds is that sound
// alone: every stretch of time in which the game says it plays, loud enough to hear, must be
// heard in the file. Throughout, every source the game says plays must be playing in OpenAL
// itself, with its gain and its clip.
#include "content/GameContentNames.h"
#include "content/GameScenes.h"
#include "content/garage/GarageScene.h"
#include "content/kit/GameSounds.h"
#include "content/proving/ProvingGroundScene.h"
#include "content/race/RaceScene.h"
#include "data/ContentLoader.h"
#include "data/GameData.h"
#include "data/PrefsKeys.h"
#include "garage/RG_GarageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/wave/WaveCapture.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SceneRenderer.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/NullRenderDevice.h"
#include "race/RG_SceneManager.h"
#include "vehicle/CarController.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ss {
namespace {

using Clock = std::chrono::steady_clock;
using testing::WaveCapture;

constexpr float kFrame = 0.02f;
// While the kept sound plays, game time runs some times as fast as real time (the file fills in
// real time; a case says how many); otherwise frames run as fast as they can.
constexpr double kShortSoundCompression = 4.0;  // a gear-shift sound still ends before the next shift
constexpr double kLoopCompression = 8.0;
// A stretch the game plays for this long (real time) at this gain or more (volume and distance) is
// meant to be heard; shorter ones are sounds a scene change or a restart cut off at once.
constexpr double kShortestSeconds = 0.1;
constexpr float kAudibleGain = 0.05f;
// The quietest such stretch in the file measures some -43 dBFS (the gear-shift sound, far off);
// with every other clip silent, a sound that does not play leaves the file at OpenAL Soft's dither
// (-96 dBFS).
constexpr double kHeardDbfs = -80.0;

// One stretch of time in which the game says a source plays the kept clip: from its start (or
// from a gear change) to the last frame it still played.
struct Stretch {
    std::string where;  // "Garage", "gear 3", ...
    std::size_t from = 0;
    std::size_t to = 0;
    float loudestGain = 0.0f;
    double dbfs = -200.0;
};

struct HeardCase {
    std::string_view clip;
    int fewestStretches;  // how many a run must have at least
    double timeCompression = kShortSoundCompression;
    friend void PrintTo(const HeardCase& heard, std::ostream* out) { *out << heard.clip; }
};

class GameSoundsHeard : public ::testing::TestWithParam<HeardCase> {
protected:
    static void SetUpTestSuite() { WaveCapture::configure(); }

    GameSoundsHeard()
        : store(std::make_shared<MemoryPrefsStore>()),
          input(std::make_shared<Input>(log)),
          video(std::make_shared<NullRenderDevice>(log, glm::ivec2(1280, 720))),
          inputSystem(*input),
          renderer(*video),
          device(openDevice(log)),
          opened(Clock::now()),
          engine(log, 4321,
                 Engine::Services{store, input, std::make_shared<const Culture>(Culture::fromName("en-US")), device,
                                  video}),
          physics(engine),
          data(new GameData(ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml", gameContentNames()))) {
        log.setLevel(Log::Level::Silent);
        engine.addSystem(inputSystem);
        engine.addSystem(physics);
        engine.addSystem(audioSystem);
        engine.addSystem(renderer);
        ui = UiSystem::install(engine, renderer, testing::sharedFonts());
    }

    static std::shared_ptr<OpenAlAudioDevice> openDevice(Log& log) {
        std::string failure;
        std::shared_ptr<OpenAlAudioDevice> opened = OpenAlAudioDevice::open(log, "", failure);
        if (!opened) throw std::runtime_error("OpenAL Soft's wave output did not open: " + failure);
        return opened;
    }

    // Every clip of the game under its name; all but `kept` (every one when empty) made silent.
    void provideClips(std::string_view kept, double timeCompression = kShortSoundCompression) {
        compression = timeCompression;
        const GameSounds& clips = sounds();
        for (std::string_view name : clips.names()) {
            AudioClipPtr clip = clips.find(name);
            if (!kept.empty() && name != kept) {
                clip = std::make_shared<AudioClip>(std::string(name), clip->sampleRate(), clip->channels(),
                                                   std::vector<float>(clip->samples().size(), 0.0f));
            }
            engine.resources().add<const AudioClip>(std::string(name), clip);
            if (name == kept) keptClip = clip;
        }
        GameScenes::registerAll(engine, data);
    }

    // One frame, paced against real time while the kept sound plays; then the stretches are
    // followed and every playing source checked against OpenAL.
    void frame() {
        engine.frame(kFrame);
        const bool keptPlays = followStretches();
        checkOpenAlAgrees();
        if (keptPlays) {
            paced += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame / compression));
            std::this_thread::sleep_until(pacedFrom + paced);
        } else {
            pacedFrom = Clock::now();
            paced = {};
        }
    }
    void seconds(float duration) {
        for (int i = 0; i < static_cast<int>(duration / kFrame + 0.5f); ++i) frame();
    }

    // Where the run is, as the stretches are labelled: the scene, or the gear the dashboard shows
    // (whose every change plays the gear-shift sound).
    std::string where() {
        const Scene& scene = engine.scene();
        const GameObject* car = ProvingGroundScene::playerCar(scene);
        const CarController* controller = car ? car->getComponent<CarController>() : nullptr;
        const Text* gear = controller ? controller->gearText.get() : nullptr;
        return gear ? "gear " + gear->text() : scene.name();
    }

    bool followStretches() {
        const std::size_t now = WaveCapture::sampleAt(opened, Clock::now());
        const std::string here = where();
        bool anyPlays = false;
        std::map<std::pair<std::uint32_t, std::uint32_t>, Sounding> still;
        engine.scene().forEachObjectOfType<AudioSource>([&](AudioSource& source) {
            if (!keptClip || source.clip() != keptClip || !source.isPlaying()) return;
            anyPlays = true;
            const AudioSourceId id = source.deviceSource();
            const auto key = std::make_pair(id.slot, id.generation);
            const float gain = device->audibleGain(id);
            auto before = sounding.find(key);
            // Restarted while it played (the gear-shift sound on a quick shift; a loop going round
            // is not), or in a new place.
            const bool restarted = !source.loop() && before != sounding.end() &&
                                   source.time() + 0.01 < before->second.time;
            const bool fresh = before == sounding.end() || restarted || stretches[before->second.stretch].where != here;
            Sounding next{fresh ? stretches.size() : before->second.stretch, source.time()};
            if (fresh) stretches.push_back(Stretch{here, now, now, 0.0f, -200.0});
            Stretch& stretch = stretches[next.stretch];
            stretch.to = now;
            stretch.loudestGain = std::max(stretch.loudestGain, gain);
            still.emplace(key, next);
        });
        sounding = std::move(still);
        return anyPlays;
    }

    void checkOpenAlAgrees() {
        engine.scene().forEachObjectOfType<AudioSource>([&](AudioSource& source) {
            if (source.isPlaying()) ++playingChecked[engine.scene().name()];
            for (const OpenAlAudioDevice::VoiceReport& voice : device->voiceReports(source.deviceSource())) {
                if (!voice.disagrees()) continue;
                disagreements.push_back(
                    fmt::format("{}: '{}' {} \"{}\" at gain {:.3f}; OpenAL has state {:#x}, gain {:.3f}, buffer {}",
                                engine.scene().name(), source.gameObject().name(),
                                voice.meantToHold ? "holds" : "plays", source.clip() ? source.clip()->name() : "",
                                voice.meantGain, voice.state, voice.gain, voice.buffer));
            }
        });
    }

    RG_GarageManager& garage() {
        GameObject* found = engine.scene().find(GarageScene::kManagerName);
        if (!found) throw std::runtime_error("no garage manager");
        return *found->getComponent<RG_GarageManager>();
    }
    void pressGarage(void (RG_GarageManager::*button)()) {
        (garage().*button)();
        seconds(0.6f);
    }

    // The garage's buttons: paging the cars (a click each), buying one the balance cannot pay (a
    // click and the refusal), then one it can (a click, and the purchase made).
    void playGarage() {
        ASSERT_TRUE(engine.loadScene(GarageScene::kName));
        seconds(1.0f);
        store->setInt(prefs_keys::currency(), 0);
        for (auto button : {&RG_GarageManager::NextCar, &RG_GarageManager::Button_BuyCar, &RG_GarageManager::NextCar,
                            &RG_GarageManager::Button_BuyCar})
            pressGarage(button);
        store->setInt(prefs_keys::currency(), 10'000'000);
        pressGarage(&RG_GarageManager::Button_BuyCar);
        pressGarage(&RG_GarageManager::AcceptPurchase);
    }

    // Full throttle from a standstill to top gear and on for a while, nitro burned, then full
    // brake at full lock until the car has stopped (the tyres squeal, the gears come down).
    void driveProvingGround() {
        store->setInt(prefs_keys::vehicleNumber(), 0);
        ASSERT_TRUE(engine.loadScene(ProvingGroundScene::kName));
        seconds(0.1f);
        GameObject* car = ProvingGroundScene::playerCar(engine.scene());
        ASSERT_NE(car, nullptr);
        const Ref<CarController> controller = car->getComponent<CarController>();
        input->holdAxis(Input::kVertical, 1.0f);
        for (int i = 0; i < 1500 && controller->GearNumber() + 1 < CarController::NoOfGears; ++i) frame();
        seconds(2.0f);
        inputSystem.inject([](Input& in) { in.keyDown(CarController::kNitroKey); });
        seconds(1.5f);
        inputSystem.inject([](Input& in) { in.keyUp(CarController::kNitroKey); });
        input->holdAxis(Input::kVertical, -1.0f);
        input->holdAxis(Input::kHorizontal, 1.0f);
        const Rigidbody& body = *car->getComponent<Rigidbody>();
        for (int i = 0; i < 500 && glm::length(body.velocity()) > 1.0f; ++i) frame();
        input->holdAxis(Input::kVertical, 0.0f);
        input->holdAxis(Input::kHorizontal, 0.0f);
    }

    // The first race from its grid: the countdown, then full throttle for a while, paused and
    // resumed on the way.
    void driveRace() {
        store->setInt(prefs_keys::raceNumber(), 0);
        store->setString(prefs_keys::gameMode(), prefs_values::singlePlayer);
        ASSERT_TRUE(engine.loadScene(RaceScene::sceneName(data->raceData, 0)));
        input->holdAxis(Input::kVertical, 1.0f);
        seconds(8.0f);
        GameObject* manager = engine.scene().find(RG_SceneManager::kObjectName);
        ASSERT_NE(manager, nullptr);
        for (int press = 0; press < 2; ++press) {
            manager->getComponent<RG_SceneManager>()->PauseButton();
            seconds(1.0f);
        }
        seconds(3.0f);
        input->holdAxis(Input::kVertical, 0.0f);
    }

    void playRun() {
        playGarage();
        driveProvingGround();
        playGarage();
        // The writer buffers a little of the file; real time past the last sound pushes it out.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const std::vector<std::int16_t> samples = WaveCapture::read();
        // The mixer runs up to one update (some 50 ms) off the clock: every window is moved on by as
        // much, so it holds the sound's start yet none of the tail of whatever played before it.
        const std::size_t slack = WaveCapture::kRate / 20;
        for (Stretch& stretch : stretches)
            stretch.dbfs = testing::rmsDbfs(samples, stretch.from + slack, stretch.to + slack);
    }

    Log log;
    std::shared_ptr<MemoryPrefsStore> store;
    std::shared_ptr<Input> input;
    std::shared_ptr<NullRenderDevice> video;
    InputSystem inputSystem;
    AudioSystem audioSystem;
    SceneRenderer renderer;
    std::shared_ptr<OpenAlAudioDevice> device;
    Clock::time_point opened;
    Engine engine;
    PhysicsSystem physics;
    std::shared_ptr<GameData> data;
    std::shared_ptr<UiSystem> ui;

    AudioClipPtr keptClip;
    std::vector<Stretch> stretches;
    std::vector<std::string> disagreements;
    std::map<std::string, int> playingChecked;  // by scene

private:
    struct Sounding {
        std::size_t stretch;
        double time;
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, Sounding> sounding;
    double compression = kShortSoundCompression;
    Clock::time_point pacedFrom = Clock::now();
    Clock::duration paced{};

    static const GameSounds& sounds() {
        static const GameSounds made = GameSounds::build(Log{});
        return made;
    }
};

TEST_P(GameSoundsHeard, EveryStretchTheGameSaysPlaysIsHeard) {
    provideClips(GetParam().clip, GetParam().timeCompression);
    playRun();
    int meant = 0, heard = 0;
    std::string table;
    for (const Stretch& stretch : stretches) {
        const double length = double(stretch.to - stretch.from) / WaveCapture::kRate;
        if (stretch.loudestGain < kAudibleGain || length < kShortestSeconds) continue;
        ++meant;
        heard += stretch.dbfs >= kHeardDbfs;
        table += fmt::format("\n  {:<14} {:6.2f} s  gain {:.2f}  {:7.1f} dBFS", stretch.where, length,
                             stretch.loudestGain, stretch.dbfs);
    }
    const std::string report = fmt::format("\"{}\": heard {} of {}{}", GetParam().clip, heard, meant, table);
    std::cout << report << '\n';
    EXPECT_GE(meant, GetParam().fewestStretches) << report;
    EXPECT_EQ(heard, meant) << report;
    EXPECT_TRUE(disagreements.empty()) << disagreements.size() << " disagreements, first: " << disagreements.front();
}

// With every clip audible, garage to race to garage: each source the game says plays is playing
// in OpenAL at its gain, with its clip.
TEST_F(GameSoundsHeard, EverySoundTheGameSaysPlaysIsPlayingInOpenAl) {
    provideClips({});
    playGarage();
    driveRace();
    playGarage();
    for (const auto& [scene, checked] : playingChecked)
        std::cout << fmt::format("{}: {} playing sources checked against OpenAL\n", scene, checked);
    EXPECT_GT(playingChecked[std::string(GarageScene::kName)], 100);
    EXPECT_GT(playingChecked[RaceScene::sceneName(data->raceData, 0)], 1000);
    EXPECT_TRUE(disagreements.empty()) << disagreements.size() << " disagreements, first: " << disagreements.front();
}

INSTANTIATE_TEST_SUITE_P(PlayerRun, GameSoundsHeard,
                         ::testing::Values(
                             // The high-revs layer from second gear on: a stretch a gear, gears 2 to 5.
                             HeardCase{GameSounds::kEngineHighAccel, 4, kLoopCompression},
                             // Every shift: into first, up through the gears (and back and forth as the nitro lifts the
                             // top speed), and to R under the brake.
                             HeardCase{GameSounds::kGearShift, 6}, HeardCase{GameSounds::kNitro, 1},
                             HeardCase{GameSounds::kTyreSkid, 1},
                             // Five clicks a visit to the garage (the last buys a car), and two refusals.
                             HeardCase{GameSounds::kMenuSelect, 10}, HeardCase{GameSounds::kMenuRefuse, 4}),
                         [](const ::testing::TestParamInfo<HeardCase>& info) {
                             std::string name(info.param.clip);
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

}  // namespace
}  // namespace ss
