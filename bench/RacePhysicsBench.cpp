// The physics step of a twelve-car race on a circuit, as the game runs it: the Coastline's race
// scene headless with its whole field on the autopilot, twenty seconds after the start, so the
// cars are spread over the road, passing and touching. Each iteration is one 0.02 s frame (one
// physics step). BM_RacePhysicsStep12Cars times the physics step alone (the world's step with
// the wheels' ground probes, the sweeps and the contacts; the components' fixedUpdate, which the
// engine runs just before it, is not in it),
// BM_RaceFrame12Cars the whole frame (AI and its feelers, audio, the race's HUD and status; no
// renderer, as `slipstream sim` runs).
#include "content/race/RaceSceneTestFixture.h"

#include "race/RaceSceneAutopilot.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace ss {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRace = 3;  // Coastline: a circuit that takes twelve racers
constexpr int kRacers = 12;
constexpr int kLaps = 3;
constexpr float kFrame = 0.02f;
constexpr float kIntoTheRace = 20.0f;  // seconds of racing before the timing starts
constexpr int kFrames = 2000;          // 40 s of racing timed

// The physics system, timed.
class TimedPhysics : public PhysicsSystem {
public:
    using PhysicsSystem::PhysicsSystem;
    void physicsStep(Engine& engine, float seconds) override {
        const Clock::time_point start = Clock::now();
        PhysicsSystem::physicsStep(engine, seconds);
        spent_ += Clock::now() - start;
    }
    double takeSeconds() {
        const double seconds = std::chrono::duration<double>(spent_).count();
        spent_ = {};
        return seconds;
    }

private:
    Clock::duration spent_{};
};

class RaceField : public testing::RaceSceneTestFixture {
public:
    RaceField() : RaceSceneTestFixture(false), timed(engine) {
        engine.removeSystem(physics);
        engine.addSystem<PhysicsSystem>(timed);
        RaceScene::storeSetUp(*store, data->raceData, kRace, kLaps, kRacers);
        loadRace(kRace);
        manager().gameObject().getComponent<RaceSceneAutopilot>()->AutopilotOn();
        untilReleased();
        for (int i = 0; i < static_cast<int>(kIntoTheRace / kFrame); ++i) engine.frame(kFrame);
        timed.takeSeconds();
    }
    void TestBody() override {}
    void frame() { engine.frame(kFrame); }

    TimedPhysics timed;
};

void BM_RacePhysicsStep12Cars(benchmark::State& state) {
    RaceField race;
    for (auto _ : state) {
        race.frame();
        state.SetIterationTime(race.timed.takeSeconds());
    }
}
BENCHMARK(BM_RacePhysicsStep12Cars)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RaceFrame12Cars(benchmark::State& state) {
    RaceField race;
    for (auto _ : state) race.frame();
    state.counters["simulated_per_wall_s"] =
        benchmark::Counter(kFrame * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceFrame12Cars)->Iterations(kFrames)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ss
