/*
 * Pulls the first number out of display text in a single left-to-right scan. The scan finds the
 * first digit, looks back for a minus sign, then copies digits into a plain string with group
 * separators dropped and the decimal separator turned into '.'. That string is in the fixed
 * notation std::from_chars reads, whatever the culture.
 */
#include "platform/script/LabelNumber.h"

#include <charconv>

namespace ss {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `separator` stands at `index` and a digit follows it.
bool separatorBeforeDigit(std::string_view text, std::size_t index, std::string_view separator) {
    // Requiring a digit afterwards keeps punctuation out of the number: in "5, then" the comma
    // ends it. An empty separator matches nothing, so it can never stall the scan.
    if (separator.empty() || text.substr(index, separator.size()) != separator) return false;
    const std::size_t after = index + separator.size();
    return after < text.size() && isDigit(text[after]);
}

// U+2212 takes three bytes in UTF-8, so the length test keeps the subtraction from wrapping near
// the start of the text.
bool minusBefore(std::string_view text, std::size_t index) {
    constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212
    if (index >= 1 && text[index - 1] == '-') return true;
    return index >= kMinusSign.size() && text.substr(index - kMinusSign.size(), kMinusSign.size()) == kMinusSign;
}

}  // namespace

std::optional<double> LabelNumber::firstIn(std::string_view text, const Separators& separators) {
    std::size_t index = 0;
    while (index < text.size() && !isDigit(text[index])) ++index;
    if (index == text.size()) return std::nullopt;

    std::string plain = minusBefore(text, index) ? "-" : "";
    bool inFraction = false;
    while (index < text.size()) {
        if (isDigit(text[index])) {
            plain += text[index++];
        } else if (!inFraction && separatorBeforeDigit(text, index, separators.decimal)) {
            // The decimal separator is tried first, so it wins if both are the same. Once in the
            // fraction neither is accepted: "1.2.3" gives 1.2.
            plain += '.';
            inFraction = true;
            index += separators.decimal.size();
        } else if (!inFraction && separatorBeforeDigit(text, index, separators.group)) {
            index += separators.group.size();
        } else {
            break;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc{}) return std::nullopt;  // only a run of hundreds of digits overflows
    return value;
}

}  // namespace ss
