#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace ss {

// The off-screen framebuffers of a frame:
//  - scene: the cameras draw here (multisampled when anti-aliasing is on);
//  - resolved: the scene as a plain texture, for the post filter to read (only when multisampled);
//  - final: the scene through the post filter (or resolved), plus overlay; a scene that needs
//    neither takes the overlay itself. Whichever holds the frame is copied to the window and
//    read for screenshots, so a screenshot shows exactly the last frame however the window's
//    buffers are swapped.
class GlFrameTargets {
public:
    GlFrameTargets() = default;
    ~GlFrameTargets();
    GlFrameTargets(const GlFrameTargets&) = delete;
    GlFrameTargets& operator=(const GlFrameTargets&) = delete;

    // Rebuilds the targets when the size or sample count changed.
    void ensure(const glm::ivec2& size, int samples);

    glm::ivec2 size() const { return size_; }
    bool multisampled() const { return samples_ > 1; }
    GLuint sceneFramebuffer() const { return sceneFramebuffer_; }
    GLuint finalFramebuffer() const { return finalFramebuffer_; }
    // Brings the scene into a texture the post filter can read, and returns it.
    GLuint sceneTexture();

private:
    void release();
    void build();

    glm::ivec2 size_{0};
    int samples_ = 0;
    GLuint sceneFramebuffer_ = 0;
    GLuint sceneColour_ = 0;      // texture, or multisampled renderbuffer
    GLuint sceneDepth_ = 0;       // renderbuffer
    GLuint resolvedFramebuffer_ = 0;
    GLuint resolvedColour_ = 0;   // texture
    GLuint finalFramebuffer_ = 0;
    GLuint finalColour_ = 0;      // renderbuffer
};

}  // namespace ss
