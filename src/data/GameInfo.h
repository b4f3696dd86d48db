#pragma once

#include <string>

namespace ss {

// A plain record of a game's package name and picture.
struct GameInfo {
    std::string pkg;
    std::string image;
};

}  // namespace ss
