#pragma once

#include "platform/script/ScriptArguments.h"
#include "platform/script/ScriptCondition.h"

namespace ss {

// Reads the CONDITION part of `expect` and `wait-until` lines.
class ScriptConditionParser {
public:
    // The names a condition may start with, for messages.
    static constexpr std::string_view kNames = "scene, active, text, text~, number, value, pref, focus";

    // Reads one condition and leaves whatever follows it (such as `within SECONDS`) unread.
    // A regular expression is compiled here, so a bad one makes the script malformed.
    static ScriptCondition parse(ScriptArguments& arguments);
};

}  // namespace ss
