#pragma once

#include "platform/script/ScriptComparison.h"
#include "platform/script/ScriptPrefValue.h"
#include "platform/script/ScriptToken.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Reads the arguments of one script line in order, each as the type the command wants. Every
// read that fails throws a ScriptError naming the line, the argument's column and the command's
// usage, so the parsers stay a plain sequence of reads.
class ScriptArguments {
public:
    ScriptArguments(std::vector<ScriptToken> tokens, int line);

    // The usage shown with every error from now on, e.g. "slider OBJECT VALUE".
    void setUsage(std::string usage) { usage_ = std::move(usage); }

    std::size_t remaining() const { return tokens_.size() - next_; }
    // Whether the next argument is the unquoted word `keyword` (optional parts of a line).
    bool nextIsKeyword(std::string_view keyword) const;
    // Whether the next argument is an unquoted comparison operator and `after` more follow it.
    bool nextIsOperator(std::size_t after) const;

    // `what` is the argument's name in the usage ("SECONDS", "OBJECT") for the messages.
    const ScriptToken& next(std::string_view what);
    std::string text(std::string_view what) { return next(what).text; }
    double number(std::string_view what);  // finite, '.' as decimal point
    // An hour of game time is more than any scenario needs; 1e12 s would run a script for ever.
    static constexpr double kMaxSeconds = 3600.0;
    double seconds(std::string_view what);     // 0..kMaxSeconds
    float floatNumber(std::string_view what);  // finite and within the range of a 32-bit float
    float floatWithin(std::string_view what, float low, float high);
    std::int32_t integer(std::string_view what);  // whole and within 32 bits
    // One of two words; true for `yes`.
    bool choice(std::string_view what, std::string_view yes, std::string_view no);
    ScriptCompareOp compareOp();
    ScriptPrefType prefType();
    ScriptPrefValue prefValue(ScriptPrefType type, std::string_view what);

    // Rejects any argument left over.
    void finish();

    // An argument as a message quotes it: cut when long, control bytes escaped.
    static std::string shown(const ScriptToken& token);

    [[noreturn]] void fail(const ScriptToken& at, const std::string& message) const;
    [[noreturn]] void failLine(const std::string& message) const;

private:
    double numberFrom(const ScriptToken& token, std::string_view what) const;
    std::string withUsage(const std::string& message) const;

    std::vector<ScriptToken> tokens_;
    std::size_t next_ = 0;
    int line_;
    std::string usage_;
};

}  // namespace ss
