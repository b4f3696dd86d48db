#pragma once

#include <cstddef>
#include <regex>
#include <string>
#include <string_view>

namespace ss {

// The regular expression of a `text~` condition, bounded so that neither compiling it nor
// matching it can overflow the stack or run for long: std::regex compiles nested groups by
// recursion, and its backtracking matcher recurses once per character it matches (30,000 nested
// groups, or "(S|T)*" against a 20,000-character label, crash it). The matcher used here is the
// breadth-first one where the library has it, which recurses at most once per state.
class ScriptPattern {
public:
    static constexpr std::size_t kMaxLength = 256;       // bytes of the pattern
    static constexpr std::size_t kMaxNesting = 16;       // groups inside groups
    static constexpr std::size_t kMaxStates = 2048;      // pattern pieces once {n,m} repeats are spelled out
    static constexpr std::size_t kMaxTextLength = 4096;  // bytes of a label a pattern is matched against

    // What keeps `pattern` out of bounds ("has 300 bytes, more than 256"), empty when it is within.
    static std::string problemWith(std::string_view pattern);
    // Throws std::regex_error for a pattern std::regex does not accept (a back-reference included).
    static std::regex compile(const std::string& pattern);
    // Whether the whole of `text` matches; a text longer than kMaxTextLength is not matched at all.
    static bool matchesWhole(const std::regex& regex, const std::string& text);
};

}  // namespace ss
