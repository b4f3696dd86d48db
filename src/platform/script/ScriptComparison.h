#pragma once

#include <optional>
#include <string_view>

namespace ss {

enum class ScriptCompareOp { Less, LessOrEqual, Equal, NotEqual, GreaterOrEqual, Greater };

// The comparison operators of script conditions: `<` `<=` `==` `!=` `>=` `>`.
class ScriptComparison {
public:
    // Stored floats (float prefs, slider values) are 32-bit: values this close count as equal.
    static constexpr double kFloatTolerance = 1e-4;

    static std::optional<ScriptCompareOp> parse(std::string_view symbol);
    static std::string_view symbol(ScriptCompareOp op);
    static bool isEquality(ScriptCompareOp op) {
        return op == ScriptCompareOp::Equal || op == ScriptCompareOp::NotEqual;
    }

    // Whether `actual OP expected` holds. Values within `tolerance` of each other are equal, and
    // the strict orderings exclude them: with a tolerance, `<` means "less and not equal".
    static bool holds(double actual, ScriptCompareOp op, double expected, double tolerance = 0.0);

    // Texts compare only for equality; `op` must be `==` or `!=`.
    static bool holds(std::string_view actual, ScriptCompareOp op, std::string_view expected);
};

}  // namespace ss
