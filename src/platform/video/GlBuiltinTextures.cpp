/*
 * Makes two small textures once, and hands out either a caller's texture or one of these in its
 * place. The constructor uploads both and the destructor deletes them, so both need the GL context
 * current. The bind methods and nameOrWhite share nameOr for the choice.
 */
#include "platform/video/GlBuiltinTextures.h"

#include "platform/video/GlTexture.h"
#include "platform/video/ImageBuilder.h"

namespace ss {

namespace {

GLuint upload(const Image& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
    // The image has a single level, and GL's default minifying filter expects mipmaps, without
    // which the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

GlBuiltinTextures::GlBuiltinTextures()
    : white_(upload(ImageBuilder::solid(1, 1, glm::vec4(1.0f)))), softSpot_(upload(ImageBuilder::softSpot(64))) {}

GlBuiltinTextures::~GlBuiltinTextures() {
    const GLuint textures[] = {white_, softSpot_};
    glDeleteTextures(2, textures);
}

// The cast is unchecked: a texture from another backend must not get here.
GLuint GlBuiltinTextures::nameOr(const Texture* texture, GLuint fallback) {
    // Every texture reaching a GL renderer was made by the GL device.
    return texture != nullptr ? static_cast<const GlTexture*>(texture)->name() : fallback;
}

void GlBuiltinTextures::bindOrWhite(const Texture* texture, int unit) const {
    GlTexture::bind(nameOr(texture, white_), unit);
}

void GlBuiltinTextures::bindOrSoftSpot(const Texture* texture, int unit) const {
    GlTexture::bind(nameOr(texture, softSpot_), unit);
}

}  // namespace ss
