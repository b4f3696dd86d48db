/*
 * Drops a message below the current level, then gives it to the sink if one is set, else prints it
 * to stderr.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace ss {

Log::Log() = default;

void Log::write(Level level, std::string_view message) const {
    if (level < level_) return;
    if (sink_) {
        sink_(level, message);
        return;
    }
    // A string_view need not end in a null, so each length is passed along, as the int that %.*s
    // expects.
    std::fprintf(stderr, "slipstream [%.*s] %.*s\n", static_cast<int>(levelName(level).size()), levelName(level).data(),
                 static_cast<int>(message.size()), message.data());
}

std::string_view Log::levelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
        case Level::Silent: return "silent";
    }
    return "?";
}

}  // namespace ss
