// What a headless frame and a headless start-up cost, everything included.
//
// BM_HeadlessRaceFrame: race 3 ("Coastline") with 1 and 12 racers through the real race scene, the
// player on the autopilot, the HUD laid out, virtual audio, the null render device: 5 s after the
// release, each iteration is one 1/60 s engine frame. The counters `p50_ms` and `p99_ms` are the
// figures (the time per iteration is their mean).
//
// BM_GarageStartUpToFirstFrame: what the game does from its backends to the first garage frame,
// headless: the content file, the sounds, the UI and its fonts, every scene registered, the garage
// built and one frame run.
#include "content/race/RaceSceneTestFixture.h"

#include "race/RaceSceneAutopilot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace ss {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

class RaceEngine : public testing::RaceSceneTestFixture {
public:
    RaceEngine() : RaceSceneTestFixture(true) {}
    void TestBody() override {}

    // The race under way: loaded, the autopilot on, the cars released and moving.
    bool startRace(int race, int racers) {
        RaceScene::storeSetUp(*store, data->raceData, race, 3, racers);
        store->setInt(prefs_keys::vehicleNumber(), 0);
        store->setString(prefs_keys::gameMode(), prefs_values::singlePlayer);
        if (!engine.loadScene(RaceScene::sceneName(data->raceData, race))) return false;
        frames(2);
        manager().gameObject().getComponent<RaceSceneAutopilot>()->AutopilotOn();
        for (int i = 0; i < 60 * 10 && !manager().countUp; ++i) frames(1);
        seconds(5.0f);
        return manager().countUp;
    }
    void frame() { frames(1); }
};

void BM_HeadlessRaceFrame(benchmark::State& state) {
    RaceEngine race;
    if (!race.startRace(3, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the race did not start");
        return;
    }
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        race.frame();
        const double took = millisecondsSince(start);
        frameMs.push_back(took);
        state.SetIterationTime(took / 1000.0);
    }
    state.counters["p50_ms"] = percentile(frameMs, 0.5);
    state.counters["p99_ms"] = percentile(frameMs, 0.99);
}
BENCHMARK(BM_HeadlessRaceFrame)->Arg(1)->Arg(12)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GarageStartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Log log;
        log.setLevel(Log::Level::Silent);
        auto store = std::make_shared<MemoryPrefsStore>();
        auto input = std::make_shared<Input>(log);
        auto video = std::make_shared<NullRenderDevice>(log, glm::ivec2(1280, 720));
        InputSystem inputSystem(*input);
        AudioSystem audioSystem;
        SceneRenderer renderer(*video);
        Engine engine(log, 1,
                      Engine::Services{store, input, std::make_shared<const Culture>(Culture::fromName("en-US")),
                                       std::make_shared<VirtualAudioDevice>(), video});
        PhysicsSystem physics(engine);
        engine.addSystem(inputSystem);
        engine.addSystem(physics);
        engine.addSystem(audioSystem);
        engine.addSystem(renderer);
        std::shared_ptr<GameData> data(
            new GameData(ContentLoader::loadFile(SLIPSTREAM_SOURCE_DIR "/content/game.toml", gameContentNames())));
        const GameSounds sounds = GameSounds::build(log);
        for (std::string_view name : sounds.names())
            engine.resources().add<const AudioClip>(std::string(name), sounds.find(name));
        UiSystem::install(engine, renderer);
        GameScenes::registerAll(engine, data);
        engine.loadScene(GameScenes::startScene());
        engine.frame(1.0f / 60.0f);  // the garage is built at the end of this frame
        engine.frame(1.0f / 60.0f);  // and drawn in this one
        state.SetIterationTime(millisecondsSince(start) / 1000.0);
        engine.shutdown();
    }
}
BENCHMARK(BM_GarageStartUpToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ss
