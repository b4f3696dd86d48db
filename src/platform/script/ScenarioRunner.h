#pragma once

#include "platform/core/Log.h"
#include "platform/script/LabelNumber.h"
#include "platform/script/ScenarioHost.h"
#include "platform/script/ScenarioLookup.h"
#include "platform/script/ScenarioScript.h"
#include "platform/script/ScriptConditionEvaluator.h"
#include "platform/script/ScriptMismatch.h"

#include <cstdint>
#include <iosfwd>
#include <optional>

namespace ss {

// Plays a parsed scenario script against the game through a ScenarioHost, one command after the
// other, and stops at the first command that is not met.
class ScenarioRunner {
public:
    // The process exit codes of `slipstream --script`.
    enum class Exit : int { Passed = 0, Failed = 1, Malformed = 2 };

    struct Options {
        double fps = 60.0;                   // frames of 1/fps game time each
        LabelNumber::Separators separators;  // the culture's, for `number` conditions
    };

    // `out` receives what the print commands write; `errors` the failure or the malformed lines.
    // Throws std::invalid_argument for an fps that is not a positive finite number.
    ScenarioRunner(ScenarioHost& host, Options options, std::ostream& out, std::ostream& errors, const Log& log);

    // A malformed script writes every error and runs nothing (Malformed); otherwise the commands run
    // until one is not met, which writes "FILE:LINE: expected …, found …" (Failed).
    Exit run(const ScenarioScript& script);

    // The frames that make up `seconds` of game time: at least that long, so `wait 0.01` at 60 fps
    // still runs one frame, and `wait 1` runs exactly fps frames.
    static std::int64_t framesFor(double seconds, double fps);

private:
    std::optional<ScriptMismatch> execute(const ScriptCommand& command);
    std::optional<ScriptMismatch> executeOne(const LoadCommand& command);
    std::optional<ScriptMismatch> executeOne(const WaitCommand& command);
    std::optional<ScriptMismatch> executeOne(const WaitUntilCommand& command);
    std::optional<ScriptMismatch> executeOne(const PointerCommand& command);
    std::optional<ScriptMismatch> executeOne(const SliderCommand& command);
    std::optional<ScriptMismatch> executeOne(const ToggleCommand& command);
    std::optional<ScriptMismatch> executeOne(const KeyCommand& command);
    std::optional<ScriptMismatch> executeOne(const TapCommand& command);
    std::optional<ScriptMismatch> executeOne(const AxisCommand& command);
    std::optional<ScriptMismatch> executeOne(const AutopilotCommand& command);
    std::optional<ScriptMismatch> executeOne(const SetPrefCommand& command);
    std::optional<ScriptMismatch> executeOne(const PrintCommand& command);
    std::optional<ScriptMismatch> executeOne(const PrintPositionCommand& command);
    std::optional<ScriptMismatch> executeOne(const PrintPrefCommand& command);
    std::optional<ScriptMismatch> executeOne(const PrintSceneCommand& command);
    std::optional<ScriptMismatch> executeOne(const ScreenshotCommand& command);
    std::optional<ScriptMismatch> executeOne(const ExpectCommand& command);

    std::optional<ScriptMismatch> runFrames(std::int64_t count);
    void writeLine(const std::string& line);
    // Finds the active object and applies `action` to it; `expected` names the attempt.
    template <typename Action>
    std::optional<ScriptMismatch> actOn(const std::string& object, const std::string& expected, Action action);

    ScenarioHost& host_;
    Options options_;
    std::ostream& out_;
    std::ostream& errors_;
    const Log& log_;
    ScenarioLookup lookup_;
    ScriptConditionEvaluator evaluator_;
};

}  // namespace ss
