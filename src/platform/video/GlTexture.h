#pragma once

#include "platform/video/Texture.h"

#include <epoxy/gl.h>

namespace ss {

// An RGBA8 or R8 texture; R8 (Alpha8 images) is swizzled to read as white with that opacity,
// so glyph atlases go through the same shaders as colour images.
class GlTexture final : public Texture {
public:
    GlTexture(std::shared_ptr<ResourceTracker> tracker, const Image& image, const TextureSampling& sampling);
    ~GlTexture() override;

    void upload(const Image& image);
    void bind(int unit) const;
    GLuint name() const { return name_; }

private:
    GLuint name_ = 0;
};

}  // namespace ss
