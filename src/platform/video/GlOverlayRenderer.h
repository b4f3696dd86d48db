#pragma once

#include "platform/video/FrameStats.h"
#include "platform/video/GlBuiltinTextures.h"
#include "platform/video/GlProgram.h"
#include "platform/video/GlStreamBuffer.h"
#include "platform/video/OverlayBatcher.h"

#include <span>

namespace ss {

// Draws the overlay quads over the finished 3D view: one vertex upload, one call per batch.
class GlOverlayRenderer {
public:
    explicit GlOverlayRenderer(const GlBuiltinTextures& builtins);

    // Into the bound framebuffer of `targetSize`.
    void draw(std::span<const OverlayQuad> quads, const glm::ivec2& targetSize, FrameStats& stats);

private:
    const GlBuiltinTextures& builtins_;
    GlProgram program_;
    GLint screenSize_ = -1;
    GlStreamBuffer buffer_;
    OverlayBatcher batcher_;
};

}  // namespace ss
