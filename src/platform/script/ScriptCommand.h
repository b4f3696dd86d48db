#pragma once

#include "platform/script/ScriptCondition.h"
#include "platform/script/ScriptPrefValue.h"

#include <optional>
#include <string>
#include <variant>

namespace ss {

// The commands of a scenario script, one small value per kind, each with the line it came from.
// Together they form the variant ScriptCommand.

// `load SCENE`
struct LoadCommand {
    int line = 0;
    std::string scene;
    bool operator==(const LoadCommand&) const = default;
};

// `wait SECONDS`
struct WaitCommand {
    int line = 0;
    double seconds = 0.0;
    bool operator==(const WaitCommand&) const = default;
};

// `wait-until CONDITION [within SECONDS]`
struct WaitUntilCommand {
    static constexpr double kDefaultLimitSeconds = 60.0;
    int line = 0;
    ScriptCondition condition;
    double limitSeconds = kDefaultLimitSeconds;
    bool operator==(const WaitUntilCommand&) const = default;
};

// `click OBJECT`, `press OBJECT`, `release OBJECT`
enum class PointerAction { Click, Press, Release };
struct PointerCommand {
    int line = 0;
    PointerAction action = PointerAction::Click;
    std::string object;
    bool operator==(const PointerCommand&) const = default;
};

// `slider OBJECT VALUE`
struct SliderCommand {
    int line = 0;
    std::string object;
    float value = 0.0f;
    bool operator==(const SliderCommand&) const = default;
};

// `toggle OBJECT on|off`
struct ToggleCommand {
    int line = 0;
    std::string object;
    bool on = false;
    bool operator==(const ToggleCommand&) const = default;
};

// `key KEY down|up`
struct KeyCommand {
    int line = 0;
    std::string key;
    bool down = false;
    bool operator==(const KeyCommand&) const = default;
};

// `tap KEY`: down for one frame, then up.
struct TapCommand {
    int line = 0;
    std::string key;
    bool operator==(const TapCommand&) const = default;
};

// `axis Horizontal|Vertical VALUE|free`; no value means `free`.
enum class ScriptAxis { Horizontal, Vertical };
struct AxisCommand {
    int line = 0;
    ScriptAxis axis = ScriptAxis::Horizontal;
    std::optional<float> value{};
    bool operator==(const AxisCommand&) const = default;
};

// `autopilot on|off`
struct AutopilotCommand {
    int line = 0;
    bool on = false;
    bool operator==(const AutopilotCommand&) const = default;
};

// `set-pref KEY int|float|string VALUE`
struct SetPrefCommand {
    int line = 0;
    std::string key;
    ScriptPrefValue value{};
    bool operator==(const SetPrefCommand&) const = default;
};

// `print OBJECT`
struct PrintCommand {
    int line = 0;
    std::string object;
    bool operator==(const PrintCommand&) const = default;
};

// `print-position OBJECT`
struct PrintPositionCommand {
    int line = 0;
    std::string object;
    bool operator==(const PrintPositionCommand&) const = default;
};

// `print-pref KEY int|float|string`
struct PrintPrefCommand {
    int line = 0;
    std::string key;
    ScriptPrefType type = ScriptPrefType::Int;
    bool operator==(const PrintPrefCommand&) const = default;
};

// `print-scene`
struct PrintSceneCommand {
    int line = 0;
    bool operator==(const PrintSceneCommand&) const = default;
};

// `screenshot FILE`
struct ScreenshotCommand {
    int line = 0;
    std::string file;
    bool operator==(const ScreenshotCommand&) const = default;
};

// `expect CONDITION`
struct ExpectCommand {
    int line = 0;
    ScriptCondition condition;
    bool operator==(const ExpectCommand&) const = default;
};

using ScriptCommand =
    std::variant<LoadCommand, WaitCommand, WaitUntilCommand, PointerCommand, SliderCommand, ToggleCommand, KeyCommand,
                 TapCommand, AxisCommand, AutopilotCommand, SetPrefCommand, PrintCommand, PrintPositionCommand,
                 PrintPrefCommand, PrintSceneCommand, ScreenshotCommand, ExpectCommand>;

inline int lineOf(const ScriptCommand& command) {
    return std::visit([](const auto& c) { return c.line; }, command);
}

}  // namespace ss
