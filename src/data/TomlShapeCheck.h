#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ss {

// Bounds the depth of a TOML text before the TOML parser sees it: the parser recurses once a
// dotted-key part and once an array or inline-table level, so a key of 40,000 parts overflows
// the stack. Strings and comments are skipped; nothing else about the text is judged.
class TomlShapeCheck {
public:
    static constexpr std::size_t kMaxKeyParts = 32;  // a.b.c has 3, [a.b] too
    static constexpr std::size_t kMaxNesting = 32;   // [[1]] and {a = {b = 1}} have 2

    // Throws ContentError naming `file` and the line where a bound is first passed.
    static void require(std::string_view text, const std::string& file);
};

}  // namespace ss
