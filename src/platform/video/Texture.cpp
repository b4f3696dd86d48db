/*
 * Keeps the resource tracker's byte totals in step with the texture's size and format, from
 * construction through content changes to destruction.
 */
#include "platform/video/Texture.h"

#include "platform/video/ResourceTracker.h"

namespace ss {

Texture::Texture(std::shared_ptr<ResourceTracker> tracker, const Image& image, const TextureSampling& sampling)
    : RenderResource(std::move(tracker)),
      width_(image.width()),
      height_(image.height()),
      format_(image.format()),
      sampling_(sampling) {
    // `this->` reaches the accessor; the parameter of the same name has already been moved from.
    this->tracker().added(ResourceKind::Texture, bytes());
}

Texture::~Texture() { tracker().removed(ResourceKind::Texture, bytes()); }

std::size_t Texture::bytes() const {
    // Widened before multiplying, so large sizes do not overflow int.
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
           static_cast<std::size_t>(Image::bytesPerPixel(format_));
}

void Texture::setContents(const Image& image) {
    // Must be read before the fields change, because bytes() is computed from them.
    const std::size_t before = bytes();
    width_ = image.width();
    height_ = image.height();
    format_ = image.format();
    tracker().resized(ResourceKind::Texture, before, bytes());
}

}  // namespace ss
