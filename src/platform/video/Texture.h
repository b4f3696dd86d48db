#pragma once

#include "platform/video/Image.h"
#include "platform/video/RenderResource.h"

namespace ss {

struct TextureSampling {
    bool repeat = true;   // wrap at the edges (tiling surfaces); off clamps (sprites, UI, glyph atlases)
    bool smooth = true;   // linear filtering; off for pixel-exact images
    bool mipmaps = true;  // for surfaces seen at a distance; UI textures leave it off
};

// A texture living on a render device; made by RenderDevice::createTexture, shared by materials
// and overlay quads, freed when the last holder lets go.
class Texture : public RenderResource {
public:
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    const TextureSampling& sampling() const { return sampling_; }

protected:
    Texture(std::shared_ptr<ResourceTracker> tracker, const Image& image, const TextureSampling& sampling);

private:
    friend class RenderDevice;  // records new contents after an update
    void setContents(const Image& image);
    std::size_t bytes() const;

    int width_;
    int height_;
    TextureFormat format_;
    TextureSampling sampling_;
};

}  // namespace ss
