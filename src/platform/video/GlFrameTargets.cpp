/*
 * Creates and replaces the framebuffers a frame is drawn into and read from. ensure comes first,
 * as it fixes the sizes and sample count that build, resolve and finalFramebuffer use. Readers
 * then ask for the scene as a texture or as a framebuffer, and a multisampled scene is resolved on
 * each such request. Several methods change the framebuffer binding, so callers must bind their
 * own target afterwards.
 */
#include "platform/video/GlFrameTargets.h"

#include <stdexcept>
#include <string>

namespace ss {

namespace {

GLuint makeColourTexture(const glm::ivec2& size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null data reserves storage without filling it, so the contents are undefined until something
    // is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

GLuint makeRenderbuffer(GLenum format, const glm::ivec2& size, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
    return buffer;
}

// Checks whichever framebuffer is bound for drawing, so it has to run before the binding changes.
void requireComplete(const char* which) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(std::string("The ") + which + " framebuffer is incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

}  // namespace

GlFrameTargets::~GlFrameTargets() { release(); }

void GlFrameTargets::ensure(const glm::ivec2& displaySize, const glm::ivec2& sceneSize, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples where the driver allows 4 gives 4; a request of 1 or less becomes 0, so
    // the two compare equal and cause no rebuild.
    const int usable = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    const glm::ivec2 display = glm::max(displaySize, glm::ivec2(1));
    // The scene is never larger than the display, and neither has a side below one pixel, even
    // when a size of zero is passed in.
    const glm::ivec2 scene = glm::clamp(sceneSize, glm::ivec2(1), display);
    if (display == displaySize_ && scene == sceneSize_ && usable == samples_ && sceneFramebuffer_ != 0) return;
    // Must run before samples_ changes: release reads the old count to tell whether the scene
    // colour is a renderbuffer or a texture.
    release();
    displaySize_ = display;
    sceneSize_ = scene;
    samples_ = usable;
    build();
}

void GlFrameTargets::build() {
    glGenFramebuffers(1, &sceneFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    if (multisampled()) {
        sceneColour_ = makeRenderbuffer(GL_RGBA8, sceneSize_, samples_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColour_);
    } else {
        sceneColour_ = makeColourTexture(sceneSize_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour_, 0);
    }
    // Takes the same sample count as the colour attachment; a framebuffer whose attachments differ
    // in it is incomplete.
    sceneDepth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, sceneSize_, samples_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    requireComplete("scene");

    if (multisampled()) {
        glGenFramebuffers(1, &resolvedFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
        resolvedColour_ = makeColourTexture(sceneSize_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedColour_, 0);
        requireComplete("resolve");
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Only screenshots of frames composed in the window use it, so it is made on the first one: a
// display-sized target a phone need not hold for nothing.
GLuint GlFrameTargets::finalFramebuffer() {
    // A later call returns the name without binding it, whereas the first leaves it bound. After a
    // rebuild the name is 0 again, so the next call makes one at the new display size.
    if (finalFramebuffer_ != 0) return finalFramebuffer_;
    glGenFramebuffers(1, &finalFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, finalFramebuffer_);
    finalColour_ = makeRenderbuffer(GL_RGBA8, displaySize_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, finalColour_);
    requireComplete("final");
    return finalFramebuffer_;
}

GLuint GlFrameTargets::sceneTexture() {
    if (!multisampled()) return sceneColour_;
    resolve();
    return resolvedColour_;
}

GLuint GlFrameTargets::sceneReadFramebuffer() {
    if (!multisampled()) return sceneFramebuffer_;
    resolve();
    return resolvedFramebuffer_;
}

void GlFrameTargets::resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
    // Copies colour alone, between equal rectangles, as a multisampled source cannot be scaled
    // while it is resolved.
    glBlitFramebuffer(0, 0, sceneSize_.x, sceneSize_.y, 0, 0, sceneSize_.x, sceneSize_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void GlFrameTargets::release() {
    const GLuint framebuffers[] = {sceneFramebuffer_, resolvedFramebuffer_, finalFramebuffer_};
    glDeleteFramebuffers(3, framebuffers);
    // The scene colour goes into just one of the two delete lists, with 0 in the other; GL ignores
    // the name 0, which also covers targets that were not made.
    const GLuint renderbuffers[] = {sceneDepth_, finalColour_, multisampled() ? sceneColour_ : 0u};
    glDeleteRenderbuffers(3, renderbuffers);
    const GLuint textures[] = {resolvedColour_, multisampled() ? 0u : sceneColour_};
    glDeleteTextures(2, textures);
    // Zeroed names let release run again without deleting names GL may have reused.
    sceneFramebuffer_ = sceneColour_ = sceneDepth_ = resolvedFramebuffer_ = resolvedColour_ = 0;
    finalFramebuffer_ = finalColour_ = 0;
}

}  // namespace ss
