#pragma once

#include "platform/video/Texture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace ss {

// An RGBA8 or R8 texture; R8 (Alpha8 images) is swizzled to read as white with that opacity,
// so glyph atlases go through the same shaders as colour images. WebGL 2 has no swizzle: there an
// Alpha8 image is uploaded as white RGBA8 with its opacity.
class GlTexture final : public Texture {
public:
    GlTexture(std::shared_ptr<ResourceTracker> tracker, const Image& image, const TextureSampling& sampling);
    ~GlTexture() override;

    void upload(const Image& image);
    void bind(int unit) const { bind(name_, unit); }
    GLuint name() const { return name_; }
    // Any 2D texture by its GL name, to texture unit `unit`.
    static void bind(GLuint name, int unit);

private:
    // The image as white RGBA8 with its opacity, for a context without texture swizzle; the
    // buffer is kept so that updates of the same size do not allocate.
    const std::uint8_t* whiteWithOpacity(const Image& image);

    GLuint name_ = 0;
    std::vector<std::uint8_t> expanded_;
};

}  // namespace ss
