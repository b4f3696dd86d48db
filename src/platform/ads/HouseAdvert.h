#pragma once

#include <functional>
#include <string>

namespace ss {

// One of the game's own adverts: a car or a race of the game, in a headline and a line.
// `wanted`, when set, says whether it is worth showing now (a car the player already owns is not);
// an advert not wanted is passed over.
struct HouseAdvert {
    std::string headline;
    std::string line;
    std::function<bool()> wanted = {};

    bool isWanted() const { return !wanted || wanted(); }
};

}  // namespace ss
