/*
 * Maps operator symbols to enum values and back through one table, and evaluates comparisons of
 * numbers and of texts. For numbers, equality within the tolerance is settled first and each
 * operator is derived from that answer; texts support only the two equality operators.
 */
#include "platform/script/ScriptComparison.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace ss {
namespace {

// Both directions search this table for an exact match, so "<" cannot shadow "<=" and the order of
// rows does not matter.
constexpr std::array<std::pair<std::string_view, ScriptCompareOp>, 6> kSymbols{{
    {"<", ScriptCompareOp::Less},
    {"<=", ScriptCompareOp::LessOrEqual},
    {"==", ScriptCompareOp::Equal},
    {"!=", ScriptCompareOp::NotEqual},
    {">=", ScriptCompareOp::GreaterOrEqual},
    {">", ScriptCompareOp::Greater},
}};

}  // namespace

std::optional<ScriptCompareOp> ScriptComparison::parse(std::string_view symbol) {
    for (const auto& [text, op] : kSymbols) {
        if (text == symbol) return op;
    }
    return std::nullopt;
}

std::string_view ScriptComparison::symbol(ScriptCompareOp op) {
    for (const auto& [text, candidate] : kSymbols) {
        if (candidate == op) return text;
    }
    return "?";
}

// With tolerance 0.0001, 0.49995 against 0.5 counts as equal, so <= holds and < does not. A NaN
// satisfies only !=.
bool ScriptComparison::holds(double actual, ScriptCompareOp op, double expected, double tolerance) {
    const bool equal = std::fabs(actual - expected) <= tolerance;
    switch (op) {
        case ScriptCompareOp::Less: return !equal && actual < expected;
        case ScriptCompareOp::LessOrEqual: return equal || actual < expected;
        case ScriptCompareOp::Equal: return equal;
        case ScriptCompareOp::NotEqual: return !equal;
        case ScriptCompareOp::GreaterOrEqual: return equal || actual > expected;
        case ScriptCompareOp::Greater: return !equal && actual > expected;
    }
    return false;
}

bool ScriptComparison::holds(std::string_view actual, ScriptCompareOp op, std::string_view expected) {
    if (!isEquality(op)) throw std::invalid_argument("texts compare only with == or !=");
    // For != both sides must be false: "a" != "b" becomes false == false, which holds.
    return (actual == expected) == (op == ScriptCompareOp::Equal);
}

}  // namespace ss
