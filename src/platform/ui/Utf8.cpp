/*
 * Decodes UTF-8 one character at a time. Both public functions share one strict decoder that
 * leaves the position alone on failure, so one can substitute a mark and the other can report the
 * fault.
 */
#include "platform/ui/Utf8.h"

#include <optional>

namespace ss {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct LeadByte {
    std::size_t length = 0;  // 0: not a lead byte
    char32_t bits = 0;
    char32_t smallest = 0;  // shorter forms of smaller values are overlong
};

// Splits a lead byte into sequence length and payload: 0xE2 gives length 3 and bits 2.
// Continuation bytes and 0xF8 upwards give length 0.
LeadByte classify(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return {2, lead & 0x1Fu, 0x80};
    if ((lead & 0xF0) == 0xE0) return {3, lead & 0x0Fu, 0x800};
    if ((lead & 0xF8) == 0xF0) return {4, lead & 0x07u, 0x10000};
    return {};
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character starting at `position`, moving past it; nothing (and no move) for a malformed one.
std::optional<char32_t> decodeWellFormed(std::string_view text, std::size_t& position) {
    const auto first = static_cast<unsigned char>(text[position]);
    if (first < 0x80) {
        ++position;
        return first;
    }
    const LeadByte lead = classify(first);
    char32_t value = lead.bits;
    // The length is checked against the text before any continuation byte is read.
    bool valid = lead.length != 0 && position + lead.length <= text.size();
    for (std::size_t i = 1; valid && i < lead.length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        valid = isContinuation(byte);
        value = (value << 6) | (byte & 0x3Fu);
    }
    // 0xC0 0xAF decodes to 0x2F, below the two-byte minimum 0x80, and is rejected as overlong.
    valid = valid && value >= lead.smallest && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    if (!valid) return std::nullopt;
    position += lead.length;
    return value;
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t& position) {
    if (const std::optional<char32_t> value = decodeWellFormed(text, position)) return *value;
    // Moving one byte guarantees progress; position must be inside the text on entry.
    ++position;
    return kReplacement;
}

bool isValidUtf8(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        if (!decodeWellFormed(text, position)) return false;
    }
    return true;
}

}  // namespace ss
