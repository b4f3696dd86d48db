// The race positions of a twelve-car field: the race manager's frame step with its ranking
// (every racer scored against its next waypoint, the board labels written, positions counted and
// the board arranged) against the same step with the ranking held off, which leaves the clock,
// the HUD, the waypoint arrow and the wrong-way test. The difference is what the ranking costs a
// frame. A whole engine frame of the same race (the race tests' scene: boxes for cars, no track)
// is measured too, to put both in proportion. The opponents swap places every frame, so the
// board keeps changing.
#include "data/PrefsKeys.h"

// The race tests' scene, shared rather than copied.
#include "race/RaceFixture.cpp"

#include <benchmark/benchmark.h>

namespace ss {
namespace {

constexpr int kRaceWithTwelveRacers = 2;

class RankingField : public testing::RaceFixture {
public:
    RankingField() {
        store->setInt(prefs_keys::raceNumber(), kRaceWithTwelveRacers);
        buildRace();
        releaseCars();
        frames(2);
        if (manager().racerCount() != 12) throw std::runtime_error("the benchmark race does not field twelve racers");
    }

    void TestBody() override {}

    // The player holds 10th; the opponents ahead and behind take turns in each place.
    void shuffle(int step) {
        racer(0).positionScore = 2.5f;
        for (int i = 1; i < manager().racerCount(); ++i) {
            const int rank = (i + step) % 11;
            racer(i).positionScore = rank < 9 ? 10.0f + static_cast<float>(rank) : static_cast<float>(rank - 9);
        }
    }

    void managerStep(bool ranked) {
        manager().canCalculatePosition = ranked;
        ComponentHooks::update(manager());
    }

    void engineFrame() { frames(1); }
    int racers() { return manager().racerCount(); }
    int playerPosition() { return racer(0).position; }
};

enum class Step { Ranked, Unranked, EngineFrame };

void runField(benchmark::State& state, Step step) {
    RankingField field;
    int frame = 0;
    for (auto _ : state) {
        field.shuffle(frame++);
        switch (step) {
            case Step::Ranked: field.managerStep(true); break;
            case Step::Unranked: field.managerStep(false); break;
            case Step::EngineFrame: field.engineFrame(); break;
        }
    }
    state.counters["racers"] = field.racers();
    state.counters["player position"] = field.playerPosition();
}

void BM_ManagerStepRanked12(benchmark::State& state) { runField(state, Step::Ranked); }
void BM_ManagerStepUnranked12(benchmark::State& state) { runField(state, Step::Unranked); }
void BM_RaceEngineFrame12(benchmark::State& state) { runField(state, Step::EngineFrame); }
BENCHMARK(BM_ManagerStepRanked12)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerStepUnranked12)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceEngineFrame12)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ss
