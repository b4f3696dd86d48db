// The garage played as a player would, through the real `slipstream` binary: each scenario script
// of tests/scenarios/garage-*.script runs headless on a fresh profile and must meet every command
// (those that go on into a race fail when the race does not start).
#include "support/GameProcess.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ss {
namespace {

using test::GameProcess;

// Runs the game with `arguments` on a fresh profile in a folder of its own.
GameProcess::Run play(std::vector<std::string> arguments) { return GameProcess().run(std::move(arguments)); }

struct Scenario {
    std::string script;
    std::string expectedOutput;  // what the script prints

    friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.script; }
};

class GarageScenarioTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(GarageScenarioTest, PlaysThroughHeadless) {
    const Scenario& scenario = GetParam();
    const GameProcess::Run run =
        play({"--headless", "--culture", "en-US", "--script", GameProcess::scenario(scenario.script).string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, scenario.expectedOutput);
}

INSTANTIATE_TEST_SUITE_P(
    Garage, GarageScenarioTest,
    ::testing::Values(Scenario{"garage-start.script", ""}, Scenario{"garage-showroom.script", ""},
                      Scenario{"garage-customise.script", ""},
                      Scenario{"garage-upgrades.script", "upgradeConfirmText: Upgrade Acceleration\\nfor\\n$1,000\n"},
                      Scenario{"garage-races.script", ""}, Scenario{"garage-settings.script", ""},
                      Scenario{"garage-select-race.script", ""}, Scenario{"garage-race-loop.script", ""},
                      // The same loop, buying and refused, with the keyboard alone and with a gamepad alone.
                      Scenario{"garage-keyboard.script", ""}, Scenario{"garage-gamepad.script", ""},
                      Scenario{"free-drive-keys.script", ""}),
    [](const ::testing::TestParamInfo<Scenario>& info) {
        std::string name = info.param.script.substr(0, info.param.script.find('.'));
        for (char& c : name) {
            if (c == '-') c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace ss
