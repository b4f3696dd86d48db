#pragma once

#include <string>

namespace ss {

// Keys of the race scene: the pause key, and the reset key that puts the player's car back on the
// route. Each is a key name in SDL's lower-case style ("p",
// "escape"); the input layer resolves the name into a key code.
class InputData {
public:
    std::string pauseKey;
    std::string resetKey;
};

}  // namespace ss
