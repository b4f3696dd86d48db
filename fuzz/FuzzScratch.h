#pragma once

// What the store fuzzers share: a scratch folder in /dev/shm (its syncs are cheap), made once per
// run, and a log that prints nothing.
#include "platform/core/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::filesystem::path scratchDirectory() {
    static const std::filesystem::path dir = [] {
        std::string pattern = "/dev/shm/slipstream-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline ss::Log& quietLog() {
    static ss::Log log = [] {
        ss::Log quiet;
        quiet.setLevel(ss::Log::Level::Silent);
        return quiet;
    }();
    return log;
}

}  // namespace fuzz
