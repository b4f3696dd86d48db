/*
 * Turns the tokens of one script line into typed values, moving a cursor, next_, from left to
 * right. The typed reads take their token through next() and then convert and check it, while the
 * nextIs... tests look ahead without consuming anything. Any failure leaves by exception through
 * fail() or failLine(), so callers need no error checks. A parser ends with finish() to reject
 * leftovers.
 */
#include "platform/script/ScriptArguments.h"

#include "platform/core/MessageText.h"
#include "platform/script/ScriptError.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace ss {

ScriptArguments::ScriptArguments(std::vector<ScriptToken> tokens, int line) : tokens_(std::move(tokens)), line_(line) {}

std::string ScriptArguments::shown(const ScriptToken& token) { return MessageText::excerpt(token.text); }

// Quoting turns a keyword into plain data: `"within"` in quotes does not match. False when no
// argument is left.
bool ScriptArguments::nextIsKeyword(std::string_view keyword) const {
    return remaining() > 0 && !tokens_[next_].quoted && tokens_[next_].text == keyword;
}

// remaining() counts the operator itself, hence the strict comparison. With `after` 1, `== 5` is
// an operator and its value, but a lone `==` is not an operator and stays to be read as the value.
bool ScriptArguments::nextIsOperator(std::size_t after) const {
    return remaining() > after && !tokens_[next_].quoted && ScriptComparison::parse(tokens_[next_].text).has_value();
}

// The only place that moves the cursor. The reference points into tokens_, which is never resized,
// so it stays valid as long as this object lives unchanged.
const ScriptToken& ScriptArguments::next(std::string_view what) {
    if (remaining() == 0) failLine(fmt::format("missing {}", what));
    return tokens_[next_++];
}

double ScriptArguments::numberFrom(const ScriptToken& token, std::string_view what) const {
    const std::string& s = token.text;
    double value = 0.0;
    // std::from_chars ignores the locale and skips no leading spaces. It stops at the first
    // character that does not fit, so `2x` is caught by the end check, and it accepts `inf` and
    // `nan`, which need the isfinite check.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range)
        fail(token, fmt::format("{} \"{}\" is out of range", what, shown(token)));
    if (error != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) {
        fail(token, fmt::format("{} must be a number such as 2 or -0.5, found \"{}\"", what, shown(token)));
    }
    return value;
}

double ScriptArguments::number(std::string_view what) {
    const ScriptToken& token = next(what);
    return numberFrom(token, what);
}

double ScriptArguments::seconds(std::string_view what) {
    const ScriptToken& token = next(what);
    const double value = numberFrom(token, what);
    if (value < 0.0) fail(token, fmt::format("{} must not be negative, found {}", what, shown(token)));
    if (value > kMaxSeconds) {
        fail(token,
             fmt::format("{} must be at most {} (an hour of game time), found {}", what, kMaxSeconds, shown(token)));
    }
    return value;
}

float ScriptArguments::floatNumber(std::string_view what) {
    const ScriptToken& token = next(what);
    const double value = numberFrom(token, what);
    // Checked before the cast, since converting a double outside the float range is undefined:
    // 1e39 is refused here.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        fail(token, fmt::format("{} \"{}\" does not fit a 32-bit float", what, shown(token)));
    }
    return static_cast<float>(value);
}

float ScriptArguments::floatWithin(std::string_view what, float low, float high) {
    const ScriptToken& token = next(what);
    const double value = numberFrom(token, what);
    // Compares the double before narrowing: with a high bound of 1, 1.00000001 is refused although
    // it would round to 1 as a float.
    if (value < low || value > high)
        fail(token, fmt::format("{} must be within {}..{}, found {}", what, low, high, shown(token)));
    return static_cast<float>(value);
}

std::int32_t ScriptArguments::integer(std::string_view what) {
    const ScriptToken& token = next(what);
    const std::string& s = token.text;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        fail(token, fmt::format("{} \"{}\" does not fit a 32-bit integer", what, shown(token)));
    }
    // `2.5` parses as 2 and stops at the point, so only the end check rejects it.
    if (error != std::errc{} || end != s.data() + s.size()) {
        fail(token, fmt::format("{} must be a whole number, found \"{}\"", what, shown(token)));
    }
    return value;
}

bool ScriptArguments::choice(std::string_view what, std::string_view yes, std::string_view no) {
    const ScriptToken& token = next(what);
    if (token.text == yes) return true;
    if (token.text == no) return false;
    fail(token, fmt::format("{} must be {} or {}, found \"{}\"", what, yes, no, shown(token)));
}

ScriptCompareOp ScriptArguments::compareOp() {
    const ScriptToken& token = next("OP");
    // Quotes are not looked at here, unlike in nextIsOperator().
    if (const auto op = ScriptComparison::parse(token.text)) return *op;
    fail(token, fmt::format("OP must be one of < <= == != >= >, found \"{}\"", shown(token)));
}

ScriptPrefType ScriptArguments::prefType() {
    const ScriptToken& token = next("TYPE");
    if (token.text == "int") return ScriptPrefType::Int;
    if (token.text == "float") return ScriptPrefType::Float;
    if (token.text == "string") return ScriptPrefType::String;
    fail(token, fmt::format("TYPE must be int, float or string, found \"{}\"", shown(token)));
}

ScriptPrefValue ScriptArguments::prefValue(ScriptPrefType type, std::string_view what) {
    switch (type) {
        case ScriptPrefType::Int: return integer(what);
        case ScriptPrefType::Float: return floatNumber(what);
        case ScriptPrefType::String: return text(what);
    }
    // The three types return above; failLine() does not return, so no value is needed here.
    failLine("unknown TYPE");
}

void ScriptArguments::finish() {
    if (remaining() > 0) fail(tokens_[next_], fmt::format("unexpected argument \"{}\"", shown(tokens_[next_])));
}

void ScriptArguments::fail(const ScriptToken& at, const std::string& message) const {
    // The file name stays empty because this class is given only the tokens and their line number.
    throw ScriptError({}, line_, withUsage(message), at.column);
}

void ScriptArguments::failLine(const std::string& message) const { throw ScriptError({}, line_, withUsage(message)); }

std::string ScriptArguments::withUsage(const std::string& message) const {
    return usage_.empty() ? message : fmt::format("{} (usage: {})", message, usage_);
}

}  // namespace ss
