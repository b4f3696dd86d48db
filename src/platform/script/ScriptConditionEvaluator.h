#pragma once

#include "platform/script/LabelNumber.h"
#include "platform/script/ScenarioLookup.h"
#include "platform/script/ScriptCondition.h"
#include "platform/script/ScriptMismatch.h"

#include <functional>
#include <optional>

namespace ss {

// Tests a script condition against the game as it is now. Nothing when the condition holds,
// otherwise what it expected and what it found. A missing object is simply "not met", so
// `wait-until` can wait for an object to appear.
class ScriptConditionEvaluator {
public:
    // `separators`: the culture's, for reading numbers out of labels.
    ScriptConditionEvaluator(ScenarioHost& host, LabelNumber::Separators separators);

    std::optional<ScriptMismatch> check(const ScriptCondition& condition) const;

private:
    std::optional<ScriptMismatch> checkOne(const SceneCondition& condition) const;
    std::optional<ScriptMismatch> checkOne(const ActiveCondition& condition) const;
    std::optional<ScriptMismatch> checkOne(const TextCondition& condition) const;
    std::optional<ScriptMismatch> checkOne(const TextMatchCondition& condition) const;
    std::optional<ScriptMismatch> checkOne(const NumberCondition& condition) const;
    std::optional<ScriptMismatch> checkOne(const ValueCondition& condition) const;
    std::optional<ScriptMismatch> checkOne(const PrefCondition& condition) const;
    std::optional<ScriptMismatch> checkOne(const PrefAbsentCondition& condition) const;
    std::optional<ScriptMismatch> checkOne(const FocusCondition& condition) const;
    static constexpr std::string_view kNoFocus = "none";

    // Applies `test` to the label text of the named active object; a missing object or label is
    // a mismatch of its own.
    std::optional<ScriptMismatch> withLabel(
        const std::string& object, const std::string& expected,
        const std::function<std::optional<ScriptMismatch>(const std::string& text)>& test) const;

    ScenarioHost& host_;
    ScenarioLookup lookup_;
    LabelNumber::Separators separators_;
};

}  // namespace ss
