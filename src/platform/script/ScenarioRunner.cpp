/*
 * Plays a script's commands in order and turns the first one that is not met into a single error
 * message with file and line. run() hands each command to execute(), whose std::visit picks the
 * executeOne overload for its type. An empty optional means the command was met; a ScriptMismatch
 * carries the expected and found texts back to run(). Frames are requested only through
 * runFrames(), which the waits and the key tap use. Conditions go to evaluator_ and object
 * searches to lookup_, both built on the same host as the runner.
 */
#include "platform/script/ScenarioRunner.h"

#include "platform/script/ScriptText.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace ss {
namespace {

// A HostRefusal that tests true holds the reason, which becomes the found text; an empty one means
// the request succeeded. The expected text is built by the caller either way.
std::optional<ScriptMismatch> refused(const HostRefusal& refusal, std::string expected) {
    if (!refusal) return std::nullopt;
    return ScriptMismatch{std::move(expected), *refusal};
}

std::string onOff(bool on) { return on ? "on" : "off"; }

std::string axisName(ScriptAxis axis) { return axis == ScriptAxis::Horizontal ? "Horizontal" : "Vertical"; }

}  // namespace

// The separators come from the member options_, as the parameter has been moved from by then, so
// options_ must stay declared before evaluator_. The host, both streams and the log are held by
// reference and must outlive the runner.
ScenarioRunner::ScenarioRunner(ScenarioHost& host, Options options, std::ostream& out, std::ostream& errors,
                               const Log& log)
    : host_(host),
      options_(std::move(options)),
      out_(out),
      errors_(errors),
      log_(log),
      lookup_(host),
      evaluator_(host, options_.separators) {
    // runFrames() divides by this rate, so zero, negative, NaN and infinite values are stopped
    // here once for all commands.
    if (!std::isfinite(options_.fps) || options_.fps <= 0.0) {
        throw std::invalid_argument(fmt::format("the frame rate must be a positive number, not {}", options_.fps));
    }
}

std::int64_t ScenarioRunner::framesFor(double seconds, double fps) {
    // The small allowance keeps 0.1 s at 60 fps (6.000000000000001 frames in doubles) at 6 frames.
    constexpr double kRoundingAllowance = 1e-6;
    constexpr double kMostFrames = 9.0e18;  // beyond any run, and within int64
    // Part of a frame rounds up: 0.01 s at 60 fps is 0.6 frames, 0.599999 after the allowance, and
    // becomes 1.
    const double frames = std::ceil(seconds * fps - kRoundingAllowance);
    // The negated comparison also catches NaN. Zero seconds gives ceil(-0.000001), which is not
    // above 0, so no frame runs.
    if (!(frames > 0.0)) return 0;
    // The clamp must come before the cast: converting a double beyond the int64 range is undefined
    // behaviour.
    return static_cast<std::int64_t>(std::min(frames, kMostFrames));
}

ScenarioRunner::Exit ScenarioRunner::run(const ScenarioScript& script) {
    if (!script.isValid()) {
        for (const ScriptError& error : script.errors()) errors_ << error.formatted() << '\n';
        errors_.flush();
        return Exit::Malformed;
    }
    for (const ScriptCommand& command : script.commands()) {
        log_.debug("script {}:{}", script.file(), lineOf(command));
        if (const std::optional<ScriptMismatch> mismatch = execute(command)) {
            // Built only for its formatted text, not thrown. What earlier commands did to the game
            // is not undone.
            const ScriptError failure(script.file(), lineOf(command),
                                      fmt::format("expected {}, found {}", mismatch->expected, mismatch->found));
            errors_ << failure.formatted() << std::endl;
            return Exit::Failed;
        }
    }
    return Exit::Passed;
}

// Each line is flushed at once, so what a script printed survives a game that crashes later.
void ScenarioRunner::writeLine(const std::string& line) { out_ << line << std::endl; }

std::optional<ScriptMismatch> ScenarioRunner::execute(const ScriptCommand& command) {
    return std::visit([this](const auto& c) { return executeOne(c); }, command);
}

// A count of 0 succeeds at once. A refused frame ends the loop, and the mismatch then speaks of
// the game itself, whichever command asked for the frames.
std::optional<ScriptMismatch> ScenarioRunner::runFrames(std::int64_t count) {
    for (std::int64_t frame = 0; frame < count; ++frame) {
        if (const HostRefusal refusal = host_.runFrame(1.0 / options_.fps)) {
            return ScriptMismatch{"the game to keep running", *refusal};
        }
    }
    return std::nullopt;
}

template <typename Action>
std::optional<ScriptMismatch> ScenarioRunner::actOn(const std::string& object, const std::string& expected,
                                                    Action action) {
    // A missing object and a refused action give the same kind of mismatch: the caller's expected
    // text, with the lookup's absence or the refusal as what was found.
    ScenarioLookup::Result found = lookup_.forPointer(object);
    if (!found) return ScriptMismatch{expected, found.absence};
    return refused(action(*found.object), expected);
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const LoadCommand& command) {
    return refused(host_.loadScene(command.scene), "to load scene " + ScriptText::quoted(command.scene));
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const WaitCommand& command) {
    return runFrames(framesFor(command.seconds, options_.fps));
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const WaitUntilCommand& command) {
    const std::int64_t limit = framesFor(command.limitSeconds, options_.fps);
    // Checks before running a frame, so a condition that already holds costs none and the state
    // after the last allowed frame still counts. A limit of 0.05 s at 60 fps is 3 frames and at
    // most 4 checks; a limit of 0 checks once.
    for (std::int64_t frame = 0;; ++frame) {
        std::optional<ScriptMismatch> mismatch = evaluator_.check(command.condition);
        if (!mismatch) {
            log_.debug("script line {}: condition met after {} frames", command.line, frame);
            return std::nullopt;
        }
        if (frame >= limit) {
            // The mismatch is from the latest check, so it tells what the game showed when the
            // time ran out.
            mismatch->expected += fmt::format(" within {} s", ScriptText::number(command.limitSeconds));
            return mismatch;
        }
        if (auto stopped = runFrames(1)) return stopped;
    }
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const PointerCommand& command) {
    const std::string object = ScriptText::quoted(command.object);
    switch (command.action) {
        case PointerAction::Click:
            return actOn(command.object, "to click " + object, [](ScenarioObject& o) { return o.click(); });
        case PointerAction::Press:
            return actOn(command.object, "to press " + object, [](ScenarioObject& o) { return o.press(); });
        case PointerAction::Release:
            return actOn(command.object, "to release " + object, [](ScenarioObject& o) { return o.release(); });
    }
    return std::nullopt;
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const SliderCommand& command) {
    return actOn(
        command.object,
        fmt::format("to set slider {} to {}", ScriptText::quoted(command.object), ScriptText::number(command.value)),
        [&](ScenarioObject& o) { return o.setSliderValue(command.value); });
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const ToggleCommand& command) {
    return actOn(command.object,
                 fmt::format("to switch toggle {} {}", ScriptText::quoted(command.object), onOff(command.on)),
                 [&](ScenarioObject& o) { return o.setToggle(command.on); });
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const KeyCommand& command) {
    const std::string expected =
        fmt::format("key {} {}", ScriptText::quoted(command.key), command.down ? "down" : "up");
    return refused(command.down ? host_.keyDown(command.key) : host_.keyUp(command.key), expected);
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const TapCommand& command) {
    const std::string expected = "to tap key " + ScriptText::quoted(command.key);
    if (auto mismatch = refused(host_.keyDown(command.key), expected)) return mismatch;
    // Without this frame the key would go down and up with no game frame in between.
    if (auto stopped = runFrames(1)) return stopped;
    return refused(host_.keyUp(command.key), expected);
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const AxisCommand& command) {
    // A value of 0 is still a value: `axis Horizontal 0` holds the axis at 0, whereas `free`
    // leaves the optional empty and releases it.
    if (command.value) {
        host_.holdAxis(command.axis, *command.value);
    } else {
        host_.freeAxis(command.axis);
    }
    log_.debug("script line {}: axis {} {}", command.line, axisName(command.axis),
               command.value ? ScriptText::number(*command.value) : "free");
    return std::nullopt;
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const AutopilotCommand& command) {
    return refused(host_.setAutopilot(command.on), "to switch the autopilot " + onOff(command.on));
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const SetPrefCommand& command) {
    host_.setPref(command.key, command.value);
    return std::nullopt;
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const PrintCommand& command) {
    ScenarioLookup::Result found = lookup_.anyPreferringActive(command.object);
    if (!found) return ScriptMismatch{"to print " + ScriptText::quoted(command.object), found.absence};
    const ScenarioObject& object = *found.object;
    std::string value;
    // The first property the object has wins: label, slider, toggle, then its active state. An
    // empty label still counts as a label and prints nothing after the colon. Inactive objects can
    // be printed too.
    if (const auto text = object.labelText()) value = ScriptText::printable(*text);
    else if (const auto slider = object.sliderValue()) value = ScriptText::number(*slider);
    else if (const auto toggle = object.toggleIsOn()) value = onOff(*toggle);
    else value = object.isActive() ? "active" : "inactive";
    writeLine(ScriptText::printable(command.object) + ": " + value);
    return std::nullopt;
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const PrintPrefCommand& command) {
    const std::optional<ScriptPrefValue> stored = host_.pref(command.key);
    std::string value = stored ? ScriptText::prefValue(*stored) : "absent";
    // A differing type only adds a note and an absent key prints as such; neither fails the
    // script.
    if (stored && prefTypeOf(*stored) != command.type) {
        // Shown rather than hidden: a key of the wrong type is exactly what someone printing it looks for.
        value += " (stored as " + ScriptText::typeName(prefTypeOf(*stored)) + ")";
    }
    writeLine(ScriptText::printable(command.key) + ": " + value);
    return std::nullopt;
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const PrintSceneCommand&) {
    writeLine(ScriptText::printable(host_.activeSceneName()));
    return std::nullopt;
}

std::optional<ScriptMismatch> ScenarioRunner::executeOne(const ScreenshotCommand& command) {
    return refused(host_.screenshot(command.file), "to write screenshot " + ScriptText::quoted(command.file));
}

// Tests the condition once, as the game stands, without running a frame; wait-until is the command
// that retries.
std::optional<ScriptMismatch> ScenarioRunner::executeOne(const ExpectCommand& command) {
    return evaluator_.check(command.condition);
}

}  // namespace ss
