// The garage played as a player would, through the real `slipstream` binary: each scenario script
// of tests/scenarios/garage-*.script runs headless on a fresh profile and must meet every command.
// The scripts that go on into a race wait for the race scenes to be part of the game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace ss {
namespace {

namespace fs = std::filesystem;

const fs::path kBinary = fs::path(SLIPSTREAM_BINARY_DIR) / "slipstream";
const fs::path kScenarios = fs::path(SLIPSTREAM_SOURCE_DIR) / "tests" / "scenarios";

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `arguments` in a folder of its own (its profile and its output files), which
// is removed afterwards.
Outcome play(std::vector<std::string> arguments) {
    std::string pattern = (fs::temp_directory_path() / "slipstream-garage-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    if (folder.empty()) return {};
    fs::create_directories(folder / "profile");
    arguments.insert(arguments.begin(), {kBinary.string(), "--profile-dir", (folder / "profile").string()});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (folder / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Outcome outcome;
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, kBinary.c_str(), &files, nullptr, argv.data(), environ) == 0 &&
        ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&files);
    outcome.out = contents(folder / "out.txt");
    outcome.err = contents(folder / "err.txt");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return outcome;
}

// The race scenes are named by the race number and name; the first one stands for them all.
bool raceScenesExist() {
    static const bool exist = play({"--headless", "--scene", "0Harbour", "--frames", "1"}).exitCode == 0;
    return exist;
}

struct Scenario {
    std::string script;
    std::string expectedOutput;  // what the script prints
    bool needsRaces = false;

    friend void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.script; }
};

class GarageScenarioTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(GarageScenarioTest, PlaysThroughHeadless) {
    const Scenario& scenario = GetParam();
    if (scenario.needsRaces && !raceScenesExist()) GTEST_SKIP() << "the game has no race scenes yet";
    const Outcome run = play({"--headless", "--culture", "en-US", "--script", (kScenarios / scenario.script).string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, scenario.expectedOutput);
}

INSTANTIATE_TEST_SUITE_P(Garage, GarageScenarioTest,
                         ::testing::Values(Scenario{"garage-start.script", ""}, Scenario{"garage-showroom.script", ""},
                                           Scenario{"garage-customise.script", ""},
                                           Scenario{"garage-upgrades.script",
                                                    "upgradeConfirmText: Upgrade Acceleration\\nfor\\n$1,000\n"},
                                           Scenario{"garage-races.script", ""}, Scenario{"garage-settings.script", ""},
                                           Scenario{"garage-select-race.script", "", true},
                                           Scenario{"garage-race-loop.script", "", true}),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name = info.param.script.substr(0, info.param.script.find('.'));
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace ss
