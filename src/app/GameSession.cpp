/*
 * Plays one run from set-up to exit code. The run method checks the script, picks a profile,
 * builds Running on the heap, lets prepare fill the engine with services and scenes, and asks for
 * the start scene. Control then goes to a script, the frame loop, the simulation command or the
 * waypoint tool. A requested scene is in place only after a frame has ended, so playScript and
 * runWaypointTool run one frame before they look at it. The destructor takes Running apart before
 * it deletes a temporary profile.
 */
#include "app/GameSession.h"

#include "ads/HouseAdsSetup.h"
#include "app/CourseReport.h"
#include "app/GameBackends.h"
#include "app/GameScenarioHost.h"
#include "app/RunStats.h"
#include "app/SaveNotice.h"
#include "app/ScreenshotKey.h"
#include "app/SimCommand.h"
#include "content/GameScenes.h"
#include "content/kit/GameSounds.h"
#include "content/race/RaceScene.h"
#include "data/GameData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/ExternalLinks.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/ScreenKeeper.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyNames.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SceneRenderer.h"
#include "platform/script/ScenarioRunner.h"
#include "platform/script/ScriptParser.h"
#include "platform/store/ProfileDirectory.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/RenderDevice.h"
#include "race/WaypointSetupTool.h"

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ss {
namespace {
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;
}  // namespace

// What a run holds while it plays, on the heap: where the browser drives the frames, the
// functions that set it up have returned before the first frame. The systems are made before the
// engine so that they are still there while it ends its scene.
struct GameSession::Running {
    Running(const LaunchOptions& options, Log& log, const std::filesystem::path& profile,
            const std::shared_ptr<const Culture>& culture)
        : backends(options, log),
          inputSystem(*backends.input()),
          sceneRenderer(*backends.video()),
          screenshotKey(sceneRenderer, profile / "screenshots", backends.headless()),
          engine(log, options.seed, services(options, backends, profile, log, culture)) {
        // The pump captures this, so a Running must stay at one address; the unique_ptr that holds
        // it sees to that.
        inputSystem.setPump([this](Input& input) { backends.pumpEvents(input); });
        physics.emplace(engine);
        engine.addSystem(inputSystem);
        engine.addSystem(*physics);
        engine.addSystem(screenshotKey);
        engine.addSystem(audioSystem);
        engine.addSystem(sceneRenderer);
    }

    // Static because it runs while Running is still being constructed: it can use only what it is
    // passed, and backends is complete by then.
    static Engine::Services services(const LaunchOptions& options, const GameBackends& backends,
                                     const std::filesystem::path& profile, Log& log,
                                     const std::shared_ptr<const Culture>& culture) {
        Engine::Services services;
        services.store = openProfileStore(profile, log, options.storeCommitted);
        services.input = backends.input();
        services.culture = culture;
        services.audio = backends.audio();
        services.video = backends.video();
        return services;
    }

    // Declaration order matters here. Members are built from top to bottom and destroyed in
    // reverse, so the engine goes first and the devices last.
    GameBackends backends;
    InputSystem inputSystem;
    AudioSystem audioSystem;
    SceneRenderer sceneRenderer;
    // Physics needs the engine to be constructed, yet must outlive it. The optional reserves its
    // place above the engine and is filled in the constructor body.
    std::optional<PhysicsSystem> physics;  // made with the engine, before the first scene
    ScreenshotKey screenshotKey;
    Engine engine;
};

GameSession::GameSession(const LaunchOptions& options, Log& log, std::shared_ptr<GameData> data, Culture culture,
                         std::ostream& out, std::ostream& err, RunStats::Clock::time_point processStart,
                         FrameLoop& frameLoop)
    : options_(options),
      log_(log),
      data_(std::move(data)),
      culture_(std::make_shared<const Culture>(std::move(culture))),
      out_(out),
      err_(err),
      processStart_(processStart),
      frameLoop_(frameLoop) {}

GameSession::~GameSession() {
    // The engine holds the profile's store, so it has to be gone before the directory is deleted.
    running_.reset();
    if (!temporaryProfile_) return;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(*temporaryProfile_, ignored);
}

std::filesystem::path GameSession::chooseProfile() {
    if (!options_.usesTemporaryProfile()) {
        return ProfileDirectory::prepare(ProfileEnvironment::fromProcess(options_.profileDir));
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "slipstream-run-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real path. temporaryProfile_ is set only once the directory exists, so the
    // destructor deletes nothing but a directory made here.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary profile in " + pattern);
    temporaryProfile_ = pattern;
    return *temporaryProfile_;
}

std::optional<ScenarioScript> GameSession::readScript() const {
    if (!options_.script) return std::nullopt;
    // A script with errors is returned as well, and run prints them. The parser gets the same
    // key-name check that GameScenarioHost applies when it injects a key.
    return ScriptParser(&isKnownKeyName).parseFile(*options_.script);
}

// Must run before the first loadScene, which can find only registered scenes, and before a
// GameScenarioHost is made, which needs the UI system.
void GameSession::prepare(Engine& engine, SceneRenderer& renderer) const {
    const GameSounds sounds = GameSounds::build(log_);
    for (std::string_view name : sounds.names())
        engine.resources().add<const AudioClip>(std::string(name), sounds.find(name));
    UiSystem::install(engine, renderer);
    SaveNotice::install(engine);
    engine.provide<ExternalLinks>(std::make_shared<ExternalLinks>(log_));
    engine.provide<ScreenKeeper>(std::make_shared<ScreenKeeper>(options_.keepScreenOn));
    HouseAdsSetup::install(engine, *data_);
    GameScenes::registerAll(engine, data_);
}

int GameSession::run() {
    // A malformed script stops the run before anything opens or plays.
    const std::optional<ScenarioScript> script = readScript();
    if (script && !script->isValid()) {
        for (const ScriptError& error : script->errors()) err_ << error.formatted() << '\n';
        return kExitBadInput;
    }

    // Chosen only after the script has passed, so a malformed one leaves no new profile directory
    // behind.
    profile_ = chooseProfile();
    running_ = std::make_unique<Running>(options_, log_, profile_, culture_);
    GameBackends& backends = running_->backends;
    Engine& engine = running_->engine;
    InputSystem& inputSystem = running_->inputSystem;
    SceneRenderer& sceneRenderer = running_->sceneRenderer;
    prepare(engine, sceneRenderer);

    const std::string startScene = options_.scene.value_or(std::string(GameScenes::startScene()));
    // A race started directly races with the set-up asked for, as if the garage had chosen it.
    if (const int race = RaceScene::raceOfScene(data_->raceData, startScene);
        race >= 0 && options_.command == LaunchOptions::Command::Play) {
        // Stored before the scene is loaded, so the race finds its set-up when it starts. A
        // negative index means that the start scene is no race, and the simulation and waypoint
        // commands leave the store as it is.
        RaceScene::storeSetUp(engine.store(), data_->raceData, race, options_.raceLaps, options_.raceRacers);
    }
    if (!engine.loadScene(startScene)) {
        err_ << fmt::format("slipstream: --scene: no scene named \"{}\"\n", startScene);
        return kExitBadInput;
    }
    // These two commands return here, so --screenshot has no effect on them.
    if (options_.command == LaunchOptions::Command::WaypointTool) return runWaypointTool(engine);
    if (options_.command == LaunchOptions::Command::Sim) return runSimCommand(options_.sim, engine, *data_, out_, err_);
    const int exitCode = script ? playScript(*script, engine, backends, inputSystem, sceneRenderer)
                                : loop(engine, backends);
    // Tried whatever exit code the script gave. If the screenshot fails, its code 1 replaces the
    // script's result.
    if (options_.screenshot) {
        if (auto result = sceneRenderer.screenshot(*options_.screenshot); !result) {
            err_ << "slipstream: --screenshot: " << result.error << '\n';
            return kExitFailure;
        }
    }
    return exitCode;
}

int GameSession::playScript(const ScenarioScript& script, Engine& engine, GameBackends& backends, InputSystem& input,
                            SceneRenderer& renderer) {
    // Script time is fixed, not measured: at 50 fps each frame is 0.02 s long, however long it
    // takes to compute.
    const double frameSeconds = 1.0 / options_.fps;
    GameScenarioHost host(engine, backends, input, renderer, frameSeconds);
    // Attached before the first runFrame, so the frame that brings in the start scene is timed
    // too.
    RunStats stats(processStart_);
    host.recordFramesInto(stats);
    // The start scene is put in place at the end of the first frame; the script begins in it.
    if (const HostRefusal stopped = host.runFrame(frameSeconds)) {
        err_ << "slipstream: --script: the game stopped before the script began: " << *stopped << '\n';
        return kExitFailure;
    }
    ScenarioRunner::Options runnerOptions;
    runnerOptions.fps = options_.fps;
    // The separators come from the engine's culture, so numeric conditions read labels the way the
    // game writes them.
    runnerOptions.separators = GameScenarioHost::separatorsOf(engine.culture());
    ScenarioRunner runner(host, runnerOptions, out_, err_, log_);
    const int exitCode = static_cast<int>(runner.run(script));
    if (options_.stats) out_ << stats.json() << std::endl;
    return exitCode;
}

int GameSession::runWaypointTool(Engine& engine) {
    // One frame is enough; without it the tool would look for the race manager before the start
    // scene is there.
    engine.frame(1.0f / static_cast<float>(options_.fps));  // the scene is put in place at the frame's end
    const WaypointSetupTool::Report report = WaypointSetupTool::run(engine.scene());
    if (!report.managerFound) {
        err_ << fmt::format("slipstream: tool waypoints: scene \"{}\" has no \"Race Scene Manager\"\n",
                            engine.activeSceneName());
        return kExitFailure;
    }
    out_ << fmt::format("{}: {} waypoints ({} created, {} removed)\n", engine.activeSceneName(), report.waypoints,
                        report.created, report.removed);
    return 0;
}

int GameSession::loop(Engine& engine, GameBackends& backends) {
    // The frames' own state lives in the frame function, which the frame loop keeps: the browser
    // calls it after this function has returned.
    auto stats = std::make_shared<RunStats>(processStart_);
    // Without a window every frame advances by this fixed step, which keeps simulated time
    // independent of the machine's speed. With a window the measured time since the previous frame
    // is used.
    const float headlessFrame = 1.0f / static_cast<float>(options_.fps);
    std::int64_t frame = 0;
    auto last = RunStats::Clock::now();
    auto course = std::make_shared<CourseReport>();
    // The counter and last are captured by value, and mutable lets them carry over from call to
    // call. The engine and backends are captured by reference, so the session must live as long as
    // the loop may call this function.
    frameLoop_.run([this, &engine, &backends, stats, course, headlessFrame, frame, last]() mutable {
        // Tested before counting: with a limit of 3, calls find 0, 1 and 2 and run a frame, and
        // the fourth finds 3 and stops. A limit of 0 runs no frame.
        if (options_.frames && frame >= *options_.frames) return false;
        ++frame;
        const auto start = RunStats::Clock::now();
        const float seconds = backends.headless() ? headlessFrame : std::chrono::duration<float>(start - last).count();
        // Measured from start to start, so time spent drawing and waiting in present counts
        // towards the next frame's length.
        last = start;
        engine.frame(seconds);
        backends.present();
        if (options_.courseReport) course->afterFrame(engine, seconds, out_);
        // Read after the course report, so writing that line is part of the frame's total time.
        const auto end = RunStats::Clock::now();
        stats->markFirstFrame(end);
        const auto& timings = engine.lastFrameTimings();
        stats->addFrame(timings.simulateMs, timings.drawMs,
                        std::chrono::duration<double, std::milli>(end - start).count(),
                        RunStats::workOf(engine.video().lastFrame()));
        // Returning false ends the loop, so a quit or close raised in this frame stops it without
        // another one.
        return !engine.quitRequested() && !backends.closeRequested();
    });
    if (options_.stats) out_ << stats->json() << std::endl;
    return 0;
}

}  // namespace ss
