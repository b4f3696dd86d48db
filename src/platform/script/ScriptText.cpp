/*
 * Turns values into one-line text for script output and messages. Both string forms walk the text
 * through `forEachCharacter` and differ only in escaping: `printable` leaves quotes and
 * backslashes as they are, `quoted` escapes them. `prefLiteral` quotes strings itself and hands
 * numbers to `prefValue`, which picks the form by the stored type.
 */
#include "platform/script/ScriptText.h"

#include <fmt/format.h>

namespace ss {
namespace {

// Calls `write` for each character, and `lineBreak` once for each line break.
template <typename Write, typename LineBreak>
void forEachCharacter(std::string_view text, Write write, LineBreak lineBreak) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // Steps over the second half of a "\r\n" pair so that it counts as one break; "\n\r"
            // still counts as two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lineBreak();
        } else if (text[i] == '\n') {
            lineBreak();
        } else {
            write(text[i]);
        }
    }
}

}  // namespace

std::string ScriptText::printable(std::string_view text) {
    std::string result;
    forEachCharacter(
        text, [&](char c) { result += c; }, [&] { result += "\\n"; });
    return result;
}

std::string ScriptText::quoted(std::string_view text) {
    std::string result = "\"";
    forEachCharacter(
        text,
        [&](char c) {
            // Escaping the backslash keeps a literal backslash followed by n distinct from a line
            // break.
            if (c == '"' || c == '\\') result += '\\';
            result += c;
        },
        [&] { result += "\\n"; });
    return result + "\"";
}

std::string ScriptText::number(double value) { return fmt::format("{}", value); }

// Formatted as a float on purpose: widened to double, 0.3f would print as 0.30000001192092896.
std::string ScriptText::number(float value) { return fmt::format("{}", value); }

std::string ScriptText::typeName(ScriptPrefType type) {
    switch (type) {
        case ScriptPrefType::Int: return "int";
        case ScriptPrefType::Float: return "float";
        case ScriptPrefType::String: return "string";
    }
    return "?";
}

std::string ScriptText::prefValue(const ScriptPrefValue& value) {
    switch (prefTypeOf(value)) {
        case ScriptPrefType::Int: return std::to_string(std::get<std::int32_t>(value));
        case ScriptPrefType::Float: return number(std::get<float>(value));
        case ScriptPrefType::String: return printable(std::get<std::string>(value));
    }
    return {};
}

std::string ScriptText::prefLiteral(const ScriptPrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return quoted(*text);
    return prefValue(value);
}

}  // namespace ss
