#pragma once

#include "platform/ads/HouseAdvert.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ss {

class RenderDevice;
class Texture;

// The house adverts in turn, and the picture they are drawn on. Every advert comes round in the
// order given, save those not wanted at the time.
class HouseAdCatalogue {
public:
    explicit HouseAdCatalogue(std::vector<HouseAdvert> adverts);

    // The next wanted advert in turn; one about the game itself when none is.
    const HouseAdvert& next();
    // Made on the device the first time it is asked for, then shared by every advert.
    const std::shared_ptr<Texture>& picture(RenderDevice& device);

private:
    std::vector<HouseAdvert> adverts_;
    HouseAdvert theGameItself_{"Slipstream", "Race on.", {}};
    std::size_t nextIndex_ = 0;
    std::shared_ptr<Texture> picture_;
};

}  // namespace ss
