#pragma once

#include <string>

namespace ss {

// A problem found in a scenario script: a malformed line while parsing, or a command that was not
// met while running. Printed as "FILE:LINE: message" so editors and CI logs can jump to the line.
class ScriptError {
public:
    // `line` 0 means the problem concerns the whole file (for example it cannot be read);
    // `column` 0 means no particular column.
    ScriptError(std::string file, int line, std::string message, int column = 0);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& message() const { return message_; }

    void setFile(std::string file) { file_ = std::move(file); }

    // "FILE:LINE: message", with "column C: " before the message when a column is known and
    // without the line part when the whole file is concerned.
    std::string formatted() const;

private:
    std::string file_;
    int line_;
    std::string message_;
    int column_;
};

}  // namespace ss
