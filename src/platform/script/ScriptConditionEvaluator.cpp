/*
 * Tests one script condition against the current state of the game and explains a failure as a
 * pair of expected and found texts. check() dispatches on the condition's type to a checkOne
 * overload, which reads the host directly or finds an active object through lookup_. The label
 * conditions share withLabel() for the steps before their own test. Nothing is remembered between
 * calls, so a caller can repeat a check after every frame.
 */
#include "platform/script/ScriptConditionEvaluator.h"

#include "platform/script/ScriptPattern.h"
#include "platform/script/ScriptText.h"

#include <fmt/format.h>

namespace ss {
namespace {

// Both texts are arguments and so are built even when the condition is met; they must be valid to
// compute in either case.
std::optional<ScriptMismatch> unless(bool met, std::string expected, std::string found) {
    if (met) return std::nullopt;
    return ScriptMismatch{std::move(expected), std::move(found)};
}

std::string comparison(ScriptCompareOp op, const std::string& value) {
    return fmt::format("{} {}", ScriptComparison::symbol(op), value);
}

// Names the type with the value, so that an int 1 and a string holding 1 can be told apart in a
// message.
std::string typedPref(const ScriptPrefValue& value) {
    return fmt::format("{} {}", ScriptText::typeName(prefTypeOf(value)), ScriptText::prefLiteral(value));
}

// Both values must hold the same type, or std::get throws std::bad_variant_access; the caller
// compares the types first. Ints convert to double exactly and compare without tolerance, while
// floats get kFloatTolerance.
bool prefHolds(const ScriptPrefValue& actual, ScriptCompareOp op, const ScriptPrefValue& expected) {
    switch (prefTypeOf(expected)) {
        case ScriptPrefType::Int:
            return ScriptComparison::holds(std::get<std::int32_t>(actual), op, std::get<std::int32_t>(expected));
        case ScriptPrefType::Float:
            return ScriptComparison::holds(std::get<float>(actual), op, std::get<float>(expected),
                                           ScriptComparison::kFloatTolerance);
        case ScriptPrefType::String:
            return ScriptComparison::holds(std::get<std::string>(actual), op, std::get<std::string>(expected));
    }
    return false;
}

}  // namespace

ScriptConditionEvaluator::ScriptConditionEvaluator(ScenarioHost& host, LabelNumber::Separators separators)
    : host_(host), lookup_(host), separators_(std::move(separators)) {}

std::optional<ScriptMismatch> ScriptConditionEvaluator::check(const ScriptCondition& condition) const {
    return std::visit([this](const auto& c) { return checkOne(c); }, condition);
}

std::optional<ScriptMismatch> ScriptConditionEvaluator::checkOne(const SceneCondition& condition) const {
    const std::string active = host_.activeSceneName();
    return unless(active == condition.name, "scene " + ScriptText::quoted(condition.name),
                  "scene " + ScriptText::quoted(active));
}

std::optional<ScriptMismatch> ScriptConditionEvaluator::checkOne(const ActiveCondition& condition) const {
    const std::string name = ScriptText::quoted(condition.object);
    ScenarioLookup::Result found = lookup_.active(condition.object);
    // For `yes`, the lookup's absence text is what was found, so the message can give the reason.
    // It is passed on success too, where unless() drops it.
    if (condition.active) return unless(bool(found), name + " active", found.absence);
    return unless(!found, "no active " + name, name + " active");
}

// Runs `test` only when an active object with a label exists; a missing object or label is a
// mismatch in itself. An empty label still reaches `test`. The lambdas passed in capture locals by
// reference, which holds because `test` is called before this returns and is not stored.
std::optional<ScriptMismatch> ScriptConditionEvaluator::withLabel(
    const std::string& object, const std::string& expected,
    const std::function<std::optional<ScriptMismatch>(const std::string& text)>& test) const {
    ScenarioLookup::Result found = lookup_.active(object);
    if (!found) return ScriptMismatch{expected, found.absence};
    const std::optional<std::string> text = found.object->labelText();
    if (!text) return ScriptMismatch{expected, ScriptText::quoted(object) + " without a text label"};
    return test(*text);
}

std::optional<ScriptMismatch> ScriptConditionEvaluator::checkOne(const TextCondition& condition) const {
    const std::string expected =
        fmt::format("{} to show {}", ScriptText::quoted(condition.object), ScriptText::quoted(condition.text));
    return withLabel(condition.object, expected, [&](const std::string& text) {
        return unless(text == condition.text, expected, ScriptText::quoted(text));
    });
}

std::optional<ScriptMismatch> ScriptConditionEvaluator::checkOne(const TextMatchCondition& condition) const {
    const std::string expected =
        fmt::format("{} to match {}", ScriptText::quoted(condition.object), ScriptText::quoted(condition.pattern));
    return withLabel(condition.object, expected, [&](const std::string& text) -> std::optional<ScriptMismatch> {
        // Stops long texts before std::regex sees them, as its matching effort can grow steeply
        // with length. The size is in bytes, so characters beyond ASCII count more than once in
        // UTF-8. A text of exactly the limit is still matched.
        if (text.size() > ScriptPattern::kMaxTextLength) {
            return ScriptMismatch{
                expected, fmt::format("a text of {} bytes, more than the {} a pattern is matched against", text.size(),
                                      ScriptPattern::kMaxTextLength)};
        }
        return unless(ScriptPattern::matchesWhole(condition.regex, text), expected, ScriptText::quoted(text));
    });
}

std::optional<ScriptMismatch> ScriptConditionEvaluator::checkOne(const NumberCondition& condition) const {
    const std::string expected = fmt::format("the number in {} {}", ScriptText::quoted(condition.object),
                                             comparison(condition.op, ScriptText::number(condition.value)));
    return withLabel(condition.object, expected, [&](const std::string& text) -> std::optional<ScriptMismatch> {
        const std::optional<double> number = LabelNumber::firstIn(text, separators_);
        // A label without a number fails for every operator, `!=` included.
        if (!number) return ScriptMismatch{expected, "no number in " + ScriptText::quoted(text)};
        // No tolerance is passed, so the number read from the label must equal the script's value
        // exactly for `==`.
        return unless(ScriptComparison::holds(*number, condition.op, condition.value), expected,
                      fmt::format("{} in {}", ScriptText::number(*number), ScriptText::quoted(text)));
    });
}

// The tolerance applies to the orderings too: a slider at 0.29995 is within 0.0001 of 0.3, so it
// counts as equal and `< 0.3` does not hold, while `<= 0.3` does.
std::optional<ScriptMismatch> ScriptConditionEvaluator::checkOne(const ValueCondition& condition) const {
    const std::string expected = fmt::format("the value of {} {}", ScriptText::quoted(condition.object),
                                             comparison(condition.op, ScriptText::number(condition.value)));
    ScenarioLookup::Result found = lookup_.active(condition.object);
    if (!found) return ScriptMismatch{expected, found.absence};
    // Holds sliders and toggles as one kind of number, so a toggle that is on satisfies `== 1`.
    // The slider is asked first, and an object with neither leaves this empty.
    std::optional<double> value;
    if (const auto slider = found.object->sliderValue()) value = *slider;
    else if (const auto toggle = found.object->toggleIsOn()) value = *toggle ? 1.0 : 0.0;
    if (!value) return ScriptMismatch{expected, ScriptText::quoted(condition.object) + " without a slider or toggle"};
    // Slider values are 32-bit floats: 0.3 set by a script reads back as 0.30000001.
    return unless(ScriptComparison::holds(*value, condition.op, condition.value, ScriptComparison::kFloatTolerance),
                  expected, ScriptText::number(static_cast<float>(*value)));
}

std::optional<ScriptMismatch> ScriptConditionEvaluator::checkOne(const PrefCondition& condition) const {
    const ScriptPrefType type = prefTypeOf(condition.value);
    const std::string expected = fmt::format("pref {} {} {}", ScriptText::quoted(condition.key),
                                             ScriptText::typeName(type),
                                             comparison(condition.op, ScriptText::prefLiteral(condition.value)));
    const std::optional<ScriptPrefValue> stored = host_.pref(condition.key);
    if (!stored) return ScriptMismatch{expected, "absent"};
    // A stored value of another type fails even for `!=`: an int 5 does not satisfy `string != x`.
    // This test must stay ahead of prefHolds(), which relies on equal types.
    if (prefTypeOf(*stored) != type) return ScriptMismatch{expected, typedPref(*stored)};
    return unless(prefHolds(*stored, condition.op, condition.value), expected, typedPref(*stored));
}

std::optional<ScriptMismatch> ScriptConditionEvaluator::checkOne(const PrefAbsentCondition& condition) const {
    const std::optional<ScriptPrefValue> stored = host_.pref(condition.key);
    // The found text is built before unless() can discard it, so the empty case needs its own
    // branch; dereferencing an empty optional is undefined. A stored value of any type, even an
    // empty string, counts as present.
    return unless(!stored, fmt::format("pref {} absent", ScriptText::quoted(condition.key)),
                  stored ? typedPref(*stored) : std::string());
}

std::optional<ScriptMismatch> ScriptConditionEvaluator::checkOne(const FocusCondition& condition) const {
    const std::optional<std::string> focused = host_.focusedObjectName();
    const auto described = [](const std::optional<std::string>& name) {
        return name ? "the focus on " + ScriptText::quoted(*name) : std::string("no focus shown");
    };
    // Maps kNoFocus to an empty optional, the same form the host uses for no focus. One comparison
    // then covers both cases, as an empty optional equals only another empty one. An object that
    // bears the name kNoFocus itself cannot be asked for.
    const std::optional<std::string> wanted =
        condition.object == kNoFocus ? std::nullopt : std::optional<std::string>(condition.object);
    return unless(focused == wanted, described(wanted), described(focused));
}

}  // namespace ss
