#pragma once

#include <string>

namespace ss {

// Keys of the race scene. The pause key is a key name in SDL's lower-case style ("p",
// "escape"); the input layer resolves the name into a key code.
class InputData {
public:
    std::string pauseKey;
};

}  // namespace ss
