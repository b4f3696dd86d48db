// The opponents race: on every circuit, twelve racers over three laps, the player's car on the
// autopilot, run headless through the real race scene. Every opponent finishes within 1.6 times
// the winner's time, the AI helper puts a car back on the route at most once per car and lap on
// average, every car ends the race on the track, and the cars do not all lap alike. And they
// race: every car within 1.5 times the winner's time, passes on the road (at least one for every
// two racers), at most one contact per car and lap and a put-back per five.
//
// Eight to twenty seconds of CPU a circuit, about seventy for the set: it carries the label
// "slow" in CTest (`ctest -L slow`) and is disabled in a plain run of the test binary.
#include "RaceSceneTestFixture.h"

#include "content/race/RaceSceneSimulation.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace ss::testing {
namespace {

constexpr int kRacers = 12;
constexpr int kLaps = 3;
constexpr float kSlowestShareOfWinner = 1.6f;
constexpr float kResetsPerCarAndLap = 1.0f;
constexpr float kStillOnTheTrack = 1.0f;  // metres beyond the barrier's back, at most
constexpr float kFellThrough = 3.0f;      // metres under the road
constexpr float kLastShareOfWinner = 1.5f;
constexpr float kContactsPerCarAndLap = 1.0f;
constexpr float kPutBacksPerCarAndLap = 0.2f;

class RaceSceneAIRaceTest : public RaceSceneTestFixture, public ::testing::WithParamInterface<int> {
protected:
    RaceSceneAIRaceTest() : RaceSceneTestFixture(false) {}
};

void print(const RaceSceneSimulation::Result& race, float winner, float slowest, int resets, int opponents) {
    std::printf(
        "[ ai race  ] %s: winner %.1f s, slowest opponent %.1f s (%.2f x), %.2f resets per car and lap, %.0f s raced "
        "in %.1f s\n",
        race.scene.c_str(), winner, slowest, winner > 0.0f ? slowest / winner : 0.0f,
        static_cast<float>(resets) / static_cast<float>(opponents * race.laps), race.simulatedSeconds,
        race.wallSeconds);
    for (const RaceSceneSimulation::Racer& racer : race.racers) {
        std::printf("             %-8s %s %2d  %7.1f s  resets %2d  laps", racer.name.c_str(),
                    racer.finished ? "finished" : "out     ", racer.finalStanding, racer.finishTime, racer.resets);
        for (float lap : racer.lapTimes) std::printf(" %6.1f", lap);
        std::printf("\n");
    }
}

// The race report's figures for one race: the cars pass one another on the road, do not run
// into one another and are seldom put back, and the field comes in close behind the winner.
void expectRacing(const RaceSceneSimulation::Result& race, float winner) {
    int overtakes = 0, contacts = 0, resets = 0;
    for (const RaceSceneSimulation::Racer& racer : race.racers) {
        SCOPED_TRACE(racer.name);
        EXPECT_LE(racer.finishTime, kLastShareOfWinner * winner);
        overtakes += racer.overtakes;
        contacts += racer.contacts;
        resets += racer.resets;
    }
    const float carLaps = static_cast<float>(kRacers * kLaps);
    EXPECT_GE(overtakes, kRacers / 2) << "hardly a pass";
    EXPECT_LE(static_cast<float>(contacts), kContactsPerCarAndLap * carLaps);
    EXPECT_LE(static_cast<float>(resets), kPutBacksPerCarAndLap * carLaps);
    std::printf("             %d overtakes, %.2f contacts and %.3f put-backs per car and lap\n", overtakes,
                static_cast<float>(contacts) / carLaps, static_cast<float>(resets) / carLaps);
}

TEST_P(RaceSceneAIRaceTest, EveryOpponentFinishesInACredibleSpreadAndStaysOnTheTrack) {
    RaceSceneSimulation::Options options;
    options.race = GetParam();
    options.racers = kRacers;
    options.laps = kLaps;
    const RaceSceneSimulation::Result race = RaceSceneSimulation::run(engine, *data, options);
    ASSERT_TRUE(race.ran) << race.scene;
    ASSERT_EQ(race.racers.size(), static_cast<std::size_t>(kRacers));

    float winner = 0.0f;
    for (const auto& racer : race.racers) {
        if (racer.finished && (winner == 0.0f || racer.finishTime < winner)) winner = racer.finishTime;
    }
    float slowest = 0.0f;
    int resets = 0;
    std::set<int> bestLaps;  // tenths of a second
    for (std::size_t i = 1; i < race.racers.size(); ++i) {
        const RaceSceneSimulation::Racer& racer = race.racers[i];
        SCOPED_TRACE(racer.name);
        EXPECT_TRUE(racer.finished);
        EXPECT_LE(racer.finishTime, kSlowestShareOfWinner * winner);
        slowest = std::max(slowest, racer.finishTime);
        resets += racer.resets;
        if (!racer.lapTimes.empty()) {
            bestLaps.insert(static_cast<int>(*std::min_element(racer.lapTimes.begin(), racer.lapTimes.end()) * 10.0f));
        }
    }
    for (const RaceSceneSimulation::Racer& racer : race.racers) {
        SCOPED_TRACE(racer.name);
        EXPECT_LE(racer.offTrack, kStillOnTheTrack);
        EXPECT_LE(racer.belowRoad, kFellThrough);
    }
    const int opponents = kRacers - 1;
    EXPECT_LE(static_cast<float>(resets), kResetsPerCarAndLap * static_cast<float>(opponents * kLaps));
    EXPECT_GE(bestLaps.size(), static_cast<std::size_t>(opponents / 2)) << "the opponents lap alike";
    print(race, winner, slowest, resets, opponents);
    expectRacing(race, winner);
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Slow, RaceSceneAIRaceTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Race" + std::to_string(info.param); });

}  // namespace
}  // namespace ss::testing
