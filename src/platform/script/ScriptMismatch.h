#pragma once

#include <string>

namespace ss {

// Why a command was not met, in the two halves of "expected …, found …".
struct ScriptMismatch {
    std::string expected;
    std::string found;

    bool operator==(const ScriptMismatch&) const = default;
};

}  // namespace ss
