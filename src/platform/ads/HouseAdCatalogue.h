#pragma once

#include "platform/ads/HouseAdvert.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ss {

class RenderDevice;
class Texture;

// The house adverts in turn, and the picture they are drawn on. Nothing is chosen by who the
// player is: every advert comes round in the order given.
class HouseAdCatalogue {
public:
    explicit HouseAdCatalogue(std::vector<HouseAdvert> adverts);

    // The next advert in turn; one about the game itself when the list is empty.
    const HouseAdvert& next();
    // Made on the device the first time it is asked for, then shared by every advert.
    const std::shared_ptr<Texture>& picture(RenderDevice& device);

private:
    std::vector<HouseAdvert> adverts_;
    std::size_t nextIndex_ = 0;
    std::shared_ptr<Texture> picture_;
};

}  // namespace ss
