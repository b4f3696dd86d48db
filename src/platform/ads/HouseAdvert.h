#pragma once

#include <string>

namespace ss {

// One of the game's own adverts: a car or a race of the game, in a headline and a line.
struct HouseAdvert {
    std::string headline;
    std::string line;
};

}  // namespace ss
