/*
 * Turns outside text into something a one-line message can show, passing it byte by byte through
 * appendPrintable and measuring excerpts in UTF-8 characters.
 */
#include "platform/core/MessageText.h"

#include <fmt/format.h>

namespace ss {
namespace {

// Bytes after the first in a UTF-8 sequence have 10 as their top two bits.
bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the first `characters` characters of `text` end, counting a UTF-8 sequence as one.
std::size_t endOfCharacters(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < characters; ++count) {
        ++end;
        while (end < text.size() && isUtf8Continuation(text[end])) ++end;
    }
    return end;
}

void appendPrintable(std::string& out, char c) {
    switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative,
            // count as below 0x20 and be escaped.
            if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
                out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
            } else {
                out += c;
            }
    }
}

}  // namespace

std::string MessageText::printable(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) appendPrintable(result, c);
    return result;
}

std::string MessageText::escaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        // Typed backslash-n comes out with two backslashes, a real line break with one.
        if (c == '\\') result += '\\';
        appendPrintable(result, c);
    }
    return result;
}

std::string MessageText::excerpt(std::string_view text, std::size_t characters) {
    const std::size_t end = endOfCharacters(text, characters);
    if (end == text.size()) return printable(text);
    // The cut is made before escaping, so escapes can lengthen the output: "abcdef" cut at 3 gives
    // "abc… (6 bytes)".
    return fmt::format("{}… ({} bytes)", printable(text.substr(0, end)), text.size());
}

}  // namespace ss
