#pragma once

#include "platform/script/ScenarioScript.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ss {

// Turns the text of a scenario script into commands. One command a line; blank lines and lines
// whose first non-blank character is `#` are ignored; arguments follow ScriptLexer's quoting.
// Numbers are written with '.' as decimal point whatever the game's culture.
class ScriptParser {
public:
    // Whether a lower-case key name is one the input layer knows ("escape", "left shift", ...).
    using KeyNameCheck = std::function<bool(std::string_view)>;

    // Without a check, key names are only checked for shape: not empty, no capital letters.
    explicit ScriptParser(KeyNameCheck isKnownKey = {});

    ScenarioScript parse(std::string_view text, std::string file) const;
    // A file that cannot be read gives a script whose only error names the file (line 0).
    ScenarioScript parseFile(const std::filesystem::path& path) const;

private:
    KeyNameCheck isKnownKey_;
};

}  // namespace ss
