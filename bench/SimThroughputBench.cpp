// Simulated seconds per wall second of one race as `slipstream sim` runs it: the shortest circuit,
// one lap, the player's car on the autopilot against one opponent and against a full field of
// eleven, headless through the real race scene with its HUD laid out, until every car is in.
// The counter `simulated_per_wall_s` is the figure; the time per iteration includes building
// the scene.
#include "content/race/RaceSceneTestFixture.h"

#include "content/race/RaceSceneSimulation.h"

#include <benchmark/benchmark.h>

namespace ss {
namespace {

class SimEngine : public testing::RaceSceneTestFixture {
public:
    SimEngine() : RaceSceneTestFixture(true) {}
    void TestBody() override {}
    using RaceSceneTestFixture::data;
    using RaceSceneTestFixture::engine;
};

void BM_RaceSimulatedPerWallSecond(benchmark::State& state) {
    SimEngine sim;
    RaceSceneSimulation::Options options;
    options.race = 0;
    options.laps = 1;
    options.racers = static_cast<int>(state.range(0));
    double simulated = 0.0;
    for (auto _ : state) {
        const RaceSceneSimulation::Result race = RaceSceneSimulation::run(sim.engine, *sim.data, options);
        if (!race.ran || !race.racers.front().finished) {
            state.SkipWithError("the race did not run to the player's finish");
            break;
        }
        simulated += race.simulatedSeconds;
    }
    state.counters["simulated_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaceSimulatedPerWallSecond)->Arg(2)->Arg(12)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace ss
