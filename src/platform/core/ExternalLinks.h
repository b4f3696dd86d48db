#pragma once

#include "platform/core/Log.h"

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Opens web addresses (the game's store page, the developer's page) in the system's browser.
// Only http:// and https:// addresses with a host and without blanks or control characters are
// opened; anything else is refused with a log line, so a damaged setting can never start a file,
// a script or an option of the opener. The address goes to the opener (`xdg-open`) as one
// argument of its own (no shell reads it), and the opener runs on its own: the game never waits
// for it; ended openers are collected at the next open and when the service ends.
//
// The application provides it as the engine's service; scene code reaches it with
// findService<ExternalLinks>().
class ExternalLinks {
public:
    static constexpr std::string_view kOpener = "xdg-open";

    // Starts the program named by argv[0] (searched on PATH) with those arguments; true when it
    // started. Tests pass one that records instead.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Opens with `opener` (a program name searched on PATH, or a path), given the address as its
    // only argument.
    explicit ExternalLinks(const Log& log, std::string opener = std::string(kOpener));
    ExternalLinks(const Log& log, Launcher launcher);
    ~ExternalLinks();
    ExternalLinks(const ExternalLinks&) = delete;
    ExternalLinks& operator=(const ExternalLinks&) = delete;

    // False, with a log line, when the address is refused or the opener could not start.
    bool open(std::string_view address);

    static bool isWebAddress(std::string_view address);

private:
    bool spawn(const std::vector<std::string>& argv);
    // Collects openers that have ended, without waiting for the others.
    void reapFinished();

    const Log& log_;
    std::string opener_;
    Launcher launcher_;
    std::vector<pid_t> running_;
};

}  // namespace ss
