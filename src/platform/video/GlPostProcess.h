#pragma once

#include "platform/video/FrameStats.h"
#include "platform/video/GlFrameTargets.h"
#include "platform/video/GlProgram.h"
#include "platform/video/SceneEnvironment.h"

namespace ss {

// Carries the finished scene to where the overlay goes: through the radial blur, a multisample
// resolve or a scaling up to the display's size into a destination framebuffer (the window, or
// the final target), or, with none of these, nowhere (the overlay goes on the scene itself).
class GlPostProcess {
public:
    GlPostProcess();
    ~GlPostProcess();
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;

    // Returns the framebuffer that holds the finished scene, `destination` or the scene's own,
    // and leaves it bound. `destination` is of the display's size.
    GLuint apply(GlFrameTargets& targets, const RadialBlur& blur, GLuint destination, FrameStats& stats);

private:
    void blurInto(GlFrameTargets& targets, const RadialBlur& blur, GLuint destination, FrameStats& stats);

    GlProgram blurProgram_;
    GLint centre_ = -1;
    GLint strength_ = -1;
    GLuint emptyVertexArray_ = 0;
};

}  // namespace ss
