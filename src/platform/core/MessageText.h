#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ss {

// How a message quotes text that came from outside (a file, the command line, a label): on one
// line, with no byte that a terminal would act on, and short enough to read.
class MessageText {
public:
    static constexpr std::size_t kExcerptCharacters = 80;

    // Tab, line breaks and every other control byte written as escapes (`\t`, `\n`, `\r`,
    // `\x1b`), so the text prints on one line and sends the terminal nothing to act on.
    static std::string printable(std::string_view text);
    // printable() with backslashes doubled too, so that the text reads back unambiguously.
    static std::string escaped(std::string_view text);
    // printable(), cut after `characters` characters (never inside a UTF-8 sequence) with "…"
    // and the full length in bytes, so that a 10 MB value costs a message 80 characters.
    static std::string excerpt(std::string_view text, std::size_t characters = kExcerptCharacters);
};

}  // namespace ss
