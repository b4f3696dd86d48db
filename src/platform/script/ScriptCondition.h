#pragma once

#include "platform/script/ScriptComparison.h"
#include "platform/script/ScriptPrefValue.h"

#include <regex>
#include <string>
#include <variant>

namespace ss {

// The conditions that `expect` and `wait-until` test. Each is a small value; together they form
// the variant ScriptCondition.

// `scene NAME`: the active scene has that name.
struct SceneCondition {
    std::string name;
    bool operator==(const SceneCondition&) const = default;
};

// `active OBJECT yes|no`: yes, an active object has that name; no, no active object has it
// (an inactive or a missing object both satisfy `no`, so a script can check that a touch-only
// object such as "Car Input" does not exist on a desktop).
struct ActiveCondition {
    std::string object;
    bool active = true;
    bool operator==(const ActiveCondition&) const = default;
};

// `text OBJECT TEXT`: the object's label shows exactly TEXT.
struct TextCondition {
    std::string object;
    std::string text;
    bool operator==(const TextCondition&) const = default;
};

// `text~ OBJECT REGEX`: the whole label text matches the ECMAScript pattern.
struct TextMatchCondition {
    std::string object;
    std::string pattern;
    std::regex regex;  // compiled from `pattern` when the script is parsed
    bool operator==(const TextMatchCondition& other) const {
        return object == other.object && pattern == other.pattern;
    }
};

// `number OBJECT OP VALUE`: the first number in the label's text compares with VALUE.
struct NumberCondition {
    std::string object;
    ScriptCompareOp op = ScriptCompareOp::Equal;
    double value = 0.0;
    bool operator==(const NumberCondition&) const = default;
};

// `value OBJECT OP VALUE`: a slider's value, or a toggle as 1 (on) or 0 (off), compares with VALUE.
struct ValueCondition {
    std::string object;
    ScriptCompareOp op = ScriptCompareOp::Equal;
    double value = 0.0;
    bool operator==(const ValueCondition&) const = default;
};

// `pref KEY int|float|string [OP] VALUE`: the stored value has the named type and compares with
// VALUE (OP defaults to `==`; strings accept only `==` and `!=`; floats are equal within
// ScriptComparison::kFloatTolerance).
struct PrefCondition {
    std::string key;
    ScriptCompareOp op = ScriptCompareOp::Equal;
    ScriptPrefValue value{};
    bool operator==(const PrefCondition&) const = default;
};

// `pref KEY absent`: the key has never been written.
struct PrefAbsentCondition {
    std::string key;
    bool operator==(const PrefAbsentCondition&) const = default;
};

// `focus OBJECT`: the keyboard and gamepad focus shows on the object of that name; `focus none`:
// it shows nowhere.
struct FocusCondition {
    std::string object;
    bool operator==(const FocusCondition&) const = default;
};

using ScriptCondition =
    std::variant<SceneCondition, ActiveCondition, TextCondition, TextMatchCondition, NumberCondition, ValueCondition,
                 PrefCondition, PrefAbsentCondition, FocusCondition>;

}  // namespace ss
