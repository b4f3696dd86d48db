// The opponents race: on every circuit, twelve racers over three laps, the player's car on the
// autopilot, run headless through the real race scene. Every opponent finishes within 1.6 times
// the winner's time, the AI helper puts a car back on the route at most once per car and lap on
// average, every car ends the race on the track, and the cars do not all lap alike. And they
// race: every car within 1.5 times the winner's time, passes on the road (at least one for every
// two racers), at most one contact per car and lap and a put-back per five.
//
// Performance decides: the faster an opponent's car, the further ahead it finishes (the rank
// correlation between its top speed and its place is at least 0.5). And a player's car left idle
// on the grid is moved less than 5 m by the field.
//
// Five to twelve seconds of CPU a circuit and run, about ninety for the set: it carries the label
// "slow" in CTest (`ctest -L slow`) and is disabled in a plain run of the test binary.
#include "RaceSceneTestFixture.h"

#include "content/race/RaceSceneSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <set>
#include <vector>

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
constexpr float kTopSpeedCorrelation = 0.5f;  // at least
constexpr float kIdlePlayerMovedMetres = 5.0f;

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

// Ranks from 1, ties sharing their average rank.
std::vector<float> ranks(const std::vector<float>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<float> result(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        for (std::size_t k = i; k <= j; ++k) result[order[k]] = static_cast<float>(i + j) / 2.0f + 1.0f;
        i = j + 1;
    }
    return result;
}

// Spearman's rank correlation, as the race report computes it.
float rankCorrelation(const std::vector<float>& xs, const std::vector<float>& ys) {
    const std::vector<float> rx = ranks(xs), ry = ranks(ys);
    const float n = static_cast<float>(rx.size());
    const float mx = std::accumulate(rx.begin(), rx.end(), 0.0f) / n;
    const float my = std::accumulate(ry.begin(), ry.end(), 0.0f) / n;
    float cov = 0.0f, sx = 0.0f, sy = 0.0f;
    for (std::size_t i = 0; i < rx.size(); ++i) {
        cov += (rx[i] - mx) * (ry[i] - my);
        sx += (rx[i] - mx) * (rx[i] - mx);
        sy += (ry[i] - my) * (ry[i] - my);
    }
    return sx > 0.0f && sy > 0.0f ? cov / std::sqrt(sx * sy) : 0.0f;
}

// The opponents' configured top speeds against how far ahead each finished.
float topSpeedCorrelation(const RaceSceneSimulation::Result& race, const GameData& data) {
    std::vector<float> speeds, ahead;
    for (const RaceSceneSimulation::Racer& racer : race.racers) {
        if (racer.gridSlot == 0 || !racer.finished) continue;
        speeds.push_back(data.opponentVehicles.vehicles[static_cast<std::size_t>(racer.gridSlot - 1)].m_Topspeed);
        ahead.push_back(-static_cast<float>(racer.finalStanding));
    }
    return rankCorrelation(speeds, ahead);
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
    const float correlation = topSpeedCorrelation(race, *data);
    std::printf("             top speed against place: rank correlation %.2f\n", correlation);
    EXPECT_GE(correlation, kTopSpeedCorrelation) << "the grid decides, not the cars";
}

TEST_P(RaceSceneAIRaceTest, APlayersCarLeftIdleOnTheGridIsHardlyMovedByTheField) {
    RaceSceneSimulation::Options options;
    options.race = GetParam();
    options.racers = kRacers;
    options.laps = kLaps;
    options.autopilot = false;
    const RaceSceneSimulation::Result race = RaceSceneSimulation::run(engine, *data, options);
    ASSERT_TRUE(race.ran) << race.scene;
    ASSERT_FALSE(race.racers.empty());
    std::printf("[ ai race  ] %s: the idle player's car moved %.2f m\n", race.scene.c_str(),
                race.racers[0].movedFromGrid);
    EXPECT_LT(race.racers[0].movedFromGrid, kIdlePlayerMovedMetres);
    for (std::size_t i = 1; i < race.racers.size(); ++i) EXPECT_TRUE(race.racers[i].finished) << race.racers[i].name;
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Slow, RaceSceneAIRaceTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Race" + std::to_string(info.param); });

}  // namespace
}  // namespace ss::testing
