/*
 * Chooses the profile directory from a captured environment and creates it level by level.
 * fromProcess gathers the inputs, resolve decides without touching the disk to create anything,
 * and prepare runs both steps. Failures are thrown as std::runtime_error.
 */
#include "platform/store/ProfileDirectory.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace ss {

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

[[noreturn]] void failCreate(const std::filesystem::path& dir, std::string_view reason) {
    throw std::runtime_error(fmt::format("cannot create profile directory '{}': {}", dir.string(), reason));
}

// Makes one directory level; an existing directory (perhaps made by another process just now) is fine.
void makeLevel(const std::filesystem::path& dir, const std::filesystem::path& level) {
    if (::mkdir(level.c_str(), 0700) == 0) return;
    // Saved at once, since the calls below may overwrite errno.
    const int error = errno;
    std::error_code ignored;
    if (error == EEXIST && std::filesystem::is_directory(level, ignored)) return;
    if (error == EEXIST) failCreate(dir, fmt::format("'{}' exists and is not a directory", level.string()));
    failCreate(dir, std::strerror(error));
}

}  // namespace

ProfileEnvironment ProfileEnvironment::fromProcess(std::optional<std::string> overrideDir) {
    return {std::move(overrideDir), environmentValue("XDG_DATA_HOME"), environmentValue("HOME")};
}

std::filesystem::path ProfileDirectory::resolve(const ProfileEnvironment& env) {
    // An override that is given but empty is an error rather than a fall back to the environment.
    if (env.overrideDir) {
        if (env.overrideDir->empty()) throw std::runtime_error("--profile-dir must not be empty");
        return std::filesystem::absolute(*env.overrideDir).lexically_normal();
    }
    // A relative $XDG_DATA_HOME is invalid and is ignored, as the base-directory rules ask.
    const std::filesystem::path xdg = env.xdgDataHome;
    // An unset variable arrives as an empty path, which is not absolute, so it falls through to
    // $HOME as well.
    if (xdg.is_absolute()) return (xdg / appFolder).lexically_normal();
    const std::filesystem::path home = env.home;
    if (home.is_absolute()) return (home / ".local" / "share" / appFolder).lexically_normal();
    throw std::runtime_error(
        "cannot find a profile directory: neither $XDG_DATA_HOME nor $HOME is an absolute path; use --profile-dir DIR");
}

void ProfileDirectory::create(const std::filesystem::path& dir) {
    std::filesystem::path level;
    for (const std::filesystem::path& part : dir) {
        level /= part;
        // The root is never created. For /data/slipstream the parts are "/", "data" and
        // "slipstream", so makeLevel sees /data and then /data/slipstream. Levels that already
        // exist keep their mode.
        if (level == level.root_path()) continue;
        makeLevel(dir, level);
    }
}

std::filesystem::path ProfileDirectory::prepare(const ProfileEnvironment& env) {
    std::filesystem::path dir = resolve(env);
    create(dir);
    return dir;
}

}  // namespace ss
