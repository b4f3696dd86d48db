#pragma once

#include "platform/video/FrameStats.h"
#include "platform/video/GlFrameTargets.h"
#include "platform/video/GlProgram.h"
#include "platform/video/SceneEnvironment.h"

namespace ss {

// Carries the finished scene to where the overlay goes: through the radial blur, a multisample
// resolve or a scaling up to the display's size into the final target, or, with none of these,
// nowhere (the overlay goes on the scene itself, which saves a full-window copy a frame).
class GlPostProcess {
public:
    GlPostProcess();
    ~GlPostProcess();
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;

    // Returns the framebuffer that holds the finished scene, and leaves it bound.
    GLuint apply(GlFrameTargets& targets, const RadialBlur& blur, FrameStats& stats);

private:
    GLuint blurInto(GlFrameTargets& targets, const RadialBlur& blur, FrameStats& stats);

    GlProgram blurProgram_;
    GLint centre_ = -1;
    GLint strength_ = -1;
    GLuint emptyVertexArray_ = 0;
};

}  // namespace ss
