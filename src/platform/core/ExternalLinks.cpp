/*
 * Checks an address, then hands it to a launcher as the one argument after the program name. By
 * default the launcher is spawn(), which starts a child process and records its pid in running_; a
 * launcher passed in by the caller leaves that list empty. reapFinished() drops ended children
 * from the list, before each spawn and in the destructor, and never blocks.
 */
#include "platform/core/ExternalLinks.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

extern char** environ;

namespace ss {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // tolower needs a value that fits unsigned char, so a char that is negative for a
        // non-ASCII byte is cast first.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Blanks and control characters have no place in an address; a browser would read them otherwise
// than the person who wrote the setting meant.
bool hasBlankOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

// The opener's standard input reads nothing; its output joins the game's.
class SpawnActions {
public:
    SpawnActions() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

ExternalLinks::ExternalLinks(const Log& log, std::string opener)
    : log_(log),
      opener_(std::move(opener)),
      launcher_([this](const std::vector<std::string>& argv) { return spawn(argv); }) {}

ExternalLinks::ExternalLinks(const Log& log, Launcher launcher) : log_(log), launcher_(std::move(launcher)) {}

ExternalLinks::~ExternalLinks() { reapFinished(); }

bool ExternalLinks::isWebAddress(std::string_view address) {
    if (hasBlankOrControl(address)) return false;
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
        if (startsWithIgnoringCase(address, scheme)) {
            const std::string_view rest = address.substr(scheme.size());
            return !rest.empty() && rest.front() != '/';
        }
    }
    return false;
}

bool ExternalLinks::open(std::string_view address) {
    if (!isWebAddress(address)) {
        log_.warning("not opening \"{}\": only http:// and https:// web addresses are opened", address);
        return false;
    }
    // opener_ is empty when a launcher was passed in, so argv[0] and the log line fall back to
    // kOpener.
    const std::string opener = opener_.empty() ? std::string(kOpener) : opener_;
    if (!launcher_({opener, std::string(address)})) {
        log_.warning("could not open \"{}\": {} did not start", address, opener);
        return false;
    }
    return true;
}

bool ExternalLinks::spawn(const std::vector<std::string>& argv) {
    reapFinished();
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    // These pointers borrow argv's strings, which outlive the call; posix_spawnp takes non-const
    // pointers and finds the end of the list by the closing null.
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const SpawnActions actions;
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], actions.get(), nullptr, arguments.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        log_.warning("cannot start {}: {}", argv[0], std::strerror(error));
        return false;
    }
    running_.push_back(child);
    return true;
}

void ExternalLinks::reapFinished() {
    std::erase_if(running_, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, which keeps it listed; its pid once
        // collected, or -1 when it cannot be waited for, drops it.
        return result == child || result < 0;
    });
}

}  // namespace ss
