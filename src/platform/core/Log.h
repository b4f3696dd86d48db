#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace ss {

// Diagnostic log on stderr. Players never see these lines; maintainers and tests do.
// One instance lives in the engine context; low-level services receive it by reference.
class Log {
public:
    enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Silent = 4 };
    using Sink = std::function<void(Level, std::string_view)>;

    Log();

    void setLevel(Level level) { level_ = level; }
    Level level() const { return level_; }

    // Replaces stderr as the destination (tests capture lines this way); an empty sink restores stderr.
    void setSink(Sink sink) { sink_ = std::move(sink); }

    void write(Level level, std::string_view message) const;

    template <typename... Args>
    void debug(fmt::format_string<Args...> format, Args&&... args) const {
        emit(Level::Debug, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void info(fmt::format_string<Args...> format, Args&&... args) const {
        emit(Level::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void warning(fmt::format_string<Args...> format, Args&&... args) const {
        emit(Level::Warning, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) const {
        emit(Level::Error, format, std::forward<Args>(args)...);
    }

    static std::string_view levelName(Level level);

private:
    template <typename... Args>
    void emit(Level level, fmt::format_string<Args...> format, Args&&... args) const {
        if (level < level_) return;
        write(level, fmt::format(format, std::forward<Args>(args)...));
    }

    Level level_ = Level::Info;
    Sink sink_;
};

}  // namespace ss
