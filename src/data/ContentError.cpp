/*
 * Builds the text of content faults and keeps their place for callers, leaving out a line of 0 and
 * an empty field.
 */
#include "data/ContentError.h"

#include <fmt/format.h>

#include <utility>

namespace ss {
namespace {

std::string composeMessage(const std::string& file, int line, const std::string& field, const std::string& problem) {
    std::string message = file;
    if (line > 0) message += fmt::format(":{}", line);
    message += ": ";
    if (!field.empty()) message += field + ": ";
    return message + problem;
}

}  // namespace

// The base is initialised first, so the message is composed before `file` and `field` are moved
// from.
ContentError::ContentError(std::string file, int line, std::string field, const std::string& problem)
    : std::runtime_error(composeMessage(file, line, field, problem)),
      file_(std::move(file)),
      line_(line),
      field_(std::move(field)) {}

}  // namespace ss
