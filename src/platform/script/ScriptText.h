#pragma once

#include "platform/script/ScriptPrefValue.h"

#include <string>
#include <string_view>

namespace ss {

// How the runner writes values: `print` output and the expected/found halves of its messages.
class ScriptText {
public:
    // Line breaks ("\n", "\r\n", "\r") written as the two characters `\n`, so one value stays on
    // one output line.
    static std::string printable(std::string_view text);
    // The text in double quotes as a script would write it: `\n`, `\"` and `\\` escaped.
    static std::string quoted(std::string_view text);
    // Shortest text that reads back as the same value: 1200, 0.3, -3.5.
    static std::string number(double value);
    static std::string number(float value);
    static std::string typeName(ScriptPrefType type);
    // The value as `print-pref` writes it (a string through `printable`).
    static std::string prefValue(const ScriptPrefValue& value);
    // The value as a script would write it: numbers plain, a string quoted.
    static std::string prefLiteral(const ScriptPrefValue& value);
};

}  // namespace ss
