#pragma once

#include <stdexcept>
#include <string>

namespace ss {

// A fault in the content file. The message reads "file:line: Table.field: problem"; the line is
// left out when there is none to point at (an unreadable file); a missing table points at the
// file's last line. A field name from the file is cut when long.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, int line, std::string field, const std::string& problem);

    const std::string& file() const { return file_; }
    int line() const { return line_; }  // 0 when the fault has no line
    const std::string& field() const { return field_; }

private:
    std::string file_;
    int line_;
    std::string field_;
};

}  // namespace ss
