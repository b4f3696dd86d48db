#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ss::test {

// The real `slipstream` binary run as a player or a test script runs it, in a fresh folder of
// its own: the working directory, the profile (folder/profile) and the caught output, removed
// when the process object goes.
class GameProcess {
public:
    struct Run {
        int exitCode = -1;  // -1: it did not start or did not exit normally
        std::string out;
        std::string err;
    };

    GameProcess();
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // Runs the game with `arguments` after its --profile-dir and waits for it to end.
    Run run(std::vector<std::string> arguments) const;

    // A scenario script of tests/scenarios.
    static std::filesystem::path scenario(std::string_view name);

private:
    std::filesystem::path folder_;
};

}  // namespace ss::test
