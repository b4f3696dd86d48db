#pragma once

#include <stdexcept>
#include <string>

namespace ss {

// A culture name that is malformed or unknown to the formatting library.
class CultureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ss
