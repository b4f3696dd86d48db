#pragma once

#include <cstddef>
#include <string_view>

namespace ss {

// Reads the character starting at `position` and moves past it. A malformed or truncated
// sequence, an overlong form, a surrogate or a value beyond U+10FFFF reads as U+FFFD and moves on
// by one byte, so broken text still shows (with replacement marks) instead of stopping.
char32_t decodeUtf8(std::string_view text, std::size_t& position);

// True when all of `text` is well-formed UTF-8 (a literal U+FFFD included).
bool isValidUtf8(std::string_view text);

}  // namespace ss
