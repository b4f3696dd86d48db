#pragma once

#include "platform/script/ScriptToken.h"

#include <string_view>
#include <vector>

namespace ss {

// Splits one line of a scenario script into arguments. Arguments are separated by blanks (spaces
// and tabs); an argument that holds blanks is written in double quotes, inside which `\n`, `\"`
// and `\\` are the only escapes. Outside quotes a backslash is an ordinary character, so
// unquoted patterns such as `\d+` need no doubling. A quote must start an argument, and a closing
// quote must end one: `ab"c"` and `"ab"c` are malformed rather than silently glued together.
class ScriptLexer {
public:
    // Tokens of the line; none for a blank line or a comment (first non-blank character `#`).
    // Throws ScriptError (without a file name) for an unterminated quote or an unknown escape.
    static std::vector<ScriptToken> tokenize(std::string_view line, int lineNumber);

    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
};

}  // namespace ss
