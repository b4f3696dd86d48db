#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ss {

// The inputs that decide where a profile lives, gathered once at start-up so that the
// resolution itself never reads the process environment.
struct ProfileEnvironment {
    std::optional<std::string> overrideDir;  // --profile-dir, when given
    std::string xdgDataHome;                 // $XDG_DATA_HOME, empty when unset
    std::string home;                        // $HOME, empty when unset

    static ProfileEnvironment fromProcess(std::optional<std::string> overrideDir);
};

// The directory that holds a player's saved progress: the --profile-dir override, else
// $XDG_DATA_HOME/slipstream, else $HOME/.local/share/slipstream.
class ProfileDirectory {
public:
    static constexpr const char* appFolder = "slipstream";

    // Throws std::runtime_error when no directory can be chosen.
    static std::filesystem::path resolve(const ProfileEnvironment& env);
    // Creates the directory and any missing parents with mode 0700 (private to the player).
    // Throws std::runtime_error naming the path and the reason when that is impossible.
    static void create(const std::filesystem::path& dir);
    // resolve() then create().
    static std::filesystem::path prepare(const ProfileEnvironment& env);
};

}  // namespace ss
