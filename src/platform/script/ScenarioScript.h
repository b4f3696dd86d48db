#pragma once

#include "platform/script/ScriptCommand.h"
#include "platform/script/ScriptError.h"

#include <string>
#include <vector>

namespace ss {

// A parsed scenario script: its commands in order, or the malformed lines that keep it from
// running. Every malformed line is listed (not just the first), so one run shows all there is to
// mend; a script with any error runs no command at all.
class ScenarioScript {
public:
    ScenarioScript(std::string file, std::vector<ScriptCommand> commands, std::vector<ScriptError> errors)
        : file_(std::move(file)), commands_(std::move(commands)), errors_(std::move(errors)) {}

    // The script's path as given; it starts every message about the script.
    const std::string& file() const { return file_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::vector<ScriptError>& errors() const { return errors_; }
    bool isValid() const { return errors_.empty(); }

private:
    std::string file_;
    std::vector<ScriptCommand> commands_;
    std::vector<ScriptError> errors_;
};

}  // namespace ss
