#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace ss {

// The off-screen framebuffers of a frame:
//  - scene: the cameras draw here (multisampled when anti-aliasing is on), at the scene size,
//    which is the display size or, at a reduced render scale, smaller;
//  - resolved: the scene as a plain texture, for the post filter to read (only when multisampled);
//  - final: display size, made on the first screenshot that needs it: a frame that went through
//    the post filter (or a resolve, or a scaling up) straight into the window is composed again
//    here for a screenshot, as the window's buffer is gone once swapped. A scene that needs none
//    of these takes the overlay itself, is copied to the window, and is read for screenshots as
//    it stands.
class GlFrameTargets {
public:
    GlFrameTargets() = default;
    ~GlFrameTargets();
    GlFrameTargets(const GlFrameTargets&) = delete;
    GlFrameTargets& operator=(const GlFrameTargets&) = delete;

    // Rebuilds the targets when a size or the sample count changed.
    void ensure(const glm::ivec2& displaySize, const glm::ivec2& sceneSize, int samples);

    glm::ivec2 displaySize() const { return displaySize_; }
    glm::ivec2 sceneSize() const { return sceneSize_; }
    bool scaled() const { return sceneSize_ != displaySize_; }
    bool multisampled() const { return samples_ > 1; }
    GLuint sceneFramebuffer() const { return sceneFramebuffer_; }
    GLuint finalFramebuffer();  // made on first use
    // Brings the scene into a texture the post filter can read, and returns it.
    GLuint sceneTexture();
    // The scene, single-sampled and at the scene size, as a framebuffer to copy from.
    GLuint sceneReadFramebuffer();

private:
    void release();
    void build();
    void resolve();

    glm::ivec2 displaySize_{0};
    glm::ivec2 sceneSize_{0};
    int samples_ = 0;
    GLuint sceneFramebuffer_ = 0;
    GLuint sceneColour_ = 0;  // texture, or multisampled renderbuffer
    GLuint sceneDepth_ = 0;   // renderbuffer
    GLuint resolvedFramebuffer_ = 0;
    GLuint resolvedColour_ = 0;  // texture
    GLuint finalFramebuffer_ = 0;
    GLuint finalColour_ = 0;  // renderbuffer
};

}  // namespace ss
