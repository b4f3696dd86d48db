/*
 * Uploads an Image to a GL texture and keeps it drawable in one way for both pixel formats: an
 * Alpha8 image reads in shaders as white with its value as opacity. Texture swizzling does this
 * where the context has it, and an expanded RGBA copy does it elsewhere. The constructor sets
 * wrapping and filters once, then calls upload, which replaces the whole picture.
 */
#include "platform/video/GlTexture.h"

#include "platform/video/ResourceTracker.h"

#include <cstring>

namespace ss {
namespace {

// Desktop OpenGL 3.3 and OpenGL ES 3.0 swizzle textures; WebGL 2, which names itself in the
// version string, does not.
bool swizzleSupported() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version == nullptr || std::strstr(version, "WebGL") == nullptr;
}

}  // namespace

GlTexture::GlTexture(std::shared_ptr<ResourceTracker> tracker, const Image& image, const TextureSampling& sampling)
    : Texture(std::move(tracker), image, sampling) {
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint magnify = sampling.smooth ? GL_LINEAR : GL_NEAREST;
    GLint minify = magnify;
    // Mipmap filters are chosen only when upload also generates the levels; a texture without them
    // would be incomplete under such a filter.
    if (sampling.mipmaps) minify = sampling.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    upload(image);
}

GlTexture::~GlTexture() {
    // The callback captures a copy of the name, not this object, which is gone if the callback
    // runs later.
    const GLuint name = name_;
    tracker().deferRelease([name] { glDeleteTextures(1, &name); });
}

void GlTexture::upload(const Image& image) {
    glBindTexture(GL_TEXTURE_2D, name_);
    // Rows are tightly packed. Under GL's default alignment of 4, a 5-pixel Alpha8 row would be
    // read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alphaOnly = image.format() == TextureFormat::Alpha8;
    if (!swizzleSupported()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     alphaOnly ? whiteWithOpacity(image) : image.pixels().data());
    } else {
        // A stored byte of 128 reads as (1, 1, 1, 0.502).
        const GLint swizzle[] = {alphaOnly ? GL_ONE : GL_RED, alphaOnly ? GL_ONE : GL_GREEN,
                                 alphaOnly ? GL_ONE : GL_BLUE, alphaOnly ? GL_RED : GL_ALPHA};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
        glTexImage2D(GL_TEXTURE_2D, 0, alphaOnly ? GL_R8 : GL_RGBA8, image.width(), image.height(), 0,
                     alphaOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    }
    if (sampling().mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

// The bytes 0 and 128 become 255, 255, 255, 0 and 255, 255, 255, 128. The pointer leads into
// expanded_, so it holds only until the next call.
const std::uint8_t* GlTexture::whiteWithOpacity(const Image& image) {
    const std::span<const std::uint8_t> opacity = image.pixels();
    expanded_.resize(opacity.size() * 4);
    for (std::size_t i = 0; i < opacity.size(); ++i) {
        expanded_[i * 4] = expanded_[i * 4 + 1] = expanded_[i * 4 + 2] = 255;
        expanded_[i * 4 + 3] = opacity[i];
    }
    return expanded_.data();
}

void GlTexture::bind(GLuint name, int unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, name);
}

}  // namespace ss
