#include "platform/script/ScriptError.h"

#include "platform/core/MessageText.h"

#include <fmt/format.h>

namespace ss {

ScriptError::ScriptError(std::string file, int line, std::string message, int column)
    : file_(std::move(file)), line_(line), message_(std::move(message)), column_(column) {}

std::string ScriptError::formatted() const {
    std::string where = line_ > 0 ? fmt::format("{}:{}: ", file_, line_) : fmt::format("{}: ", file_);
    if (column_ > 0) where += fmt::format("column {}: ", column_);
    // Messages quote the script and the game's labels: no control byte reaches the terminal.
    return MessageText::printable(where + message_);
}

}  // namespace ss
