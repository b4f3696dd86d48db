#pragma once

#include "platform/video/FrameStats.h"
#include "platform/video/GlFrameTargets.h"
#include "platform/video/GlProgram.h"
#include "platform/video/SceneEnvironment.h"

namespace ss {

// Carries the finished scene into the final target: a plain copy, or through the radial blur.
class GlPostProcess {
public:
    GlPostProcess();
    ~GlPostProcess();
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;

    // Leaves the final framebuffer bound.
    void apply(GlFrameTargets& targets, const RadialBlur& blur, FrameStats& stats);

private:
    GlProgram blurProgram_;
    GLint centre_ = -1;
    GLint strength_ = -1;
    GLuint emptyVertexArray_ = 0;
};

}  // namespace ss
