#pragma once

#include "platform/video/FrameStats.h"
#include "platform/video/GlBuiltinTextures.h"
#include "platform/video/GlProgram.h"
#include "platform/video/GlStreamBuffer.h"
#include "platform/video/OverlayBatcher.h"

#include <span>
#include <vector>

namespace ss {

// Draws the overlay quads over the finished 3D view: one vertex upload, one call per batch.
class GlOverlayRenderer {
public:
    explicit GlOverlayRenderer(const GlBuiltinTextures& builtins);

    // Into the bound framebuffer of `targetSize`.
    void draw(std::span<const OverlayQuad> quads, const glm::ivec2& targetSize, FrameStats& stats);
    // The last overlay drawn, again, into the bound framebuffer of the same size. Valid until
    // the next frame starts: until then the vertices stay in their buffer and no texture's GL
    // name is released (the device frees resources only at a frame's start).
    void redraw();

private:
    void drawBatches();

    const GlBuiltinTextures& builtins_;
    GlProgram program_;
    GLint screenSize_ = -1;
    GlStreamBuffer buffer_;
    OverlayBatcher batcher_;
    std::vector<GLuint> batchTextures_;  // GL names, not the textures, which may be gone by a redraw
    glm::ivec2 targetSize_{0};
};

}  // namespace ss
