#pragma once

#include <string>

namespace ss {

// One argument of a script line after quotes and escapes have been resolved.
struct ScriptToken {
    std::string text;
    int column = 0;       // 1-based, counted in characters, of the token's first character
    bool quoted = false;  // a quoted token is always plain text, never a keyword or an operator

    bool operator==(const ScriptToken&) const = default;
};

}  // namespace ss
