/*
 * Hands out adverts in rotation from a list fixed at construction, with a built-in one to fall
 * back on, and creates their common picture on demand.
 */
#include "platform/ads/HouseAdCatalogue.h"

#include "platform/video/ImageBuilder.h"
#include "platform/video/RenderDevice.h"

#include <utility>

namespace ss {
namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 100;
constexpr glm::vec4 kPictureTop{0.99f, 0.56f, 0.17f, 1.0f};
constexpr glm::vec4 kPictureBottom{0.55f, 0.12f, 0.20f, 1.0f};

}  // namespace

HouseAdCatalogue::HouseAdCatalogue(std::vector<HouseAdvert> adverts) : adverts_(std::move(adverts)) {}

const HouseAdvert& HouseAdCatalogue::next() {
    // One full round at most, so it ends even when no advert is wanted. An empty list skips the
    // loop, and with it the remainder by zero.
    for (std::size_t tried = 0; tried < adverts_.size(); ++tried) {
        const HouseAdvert& advert = adverts_[nextIndex_];
        // Moves on before the test, so the next call starts after this advert whether it was shown
        // or skipped.
        nextIndex_ = (nextIndex_ + 1) % adverts_.size();
        if (advert.isWanted()) return advert;
    }
    return theGameItself_;
}

const std::shared_ptr<Texture>& HouseAdCatalogue::picture(RenderDevice& device) {
    if (!picture_) {
        const TextureSampling sprite{.repeat = false, .smooth = true, .mipmaps = false};
        picture_ = device.createTexture(
            ImageBuilder::verticalGradient(kPictureWidth, kPictureHeight, kPictureTop, kPictureBottom), sprite);
    }
    return picture_;
}

}  // namespace ss
