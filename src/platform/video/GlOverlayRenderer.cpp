/*
 * Sorts out a frame's overlay into batches, uploads their vertices once and issues one indexed
 * draw per batch. draw keeps the batches, texture names and target size, and redraw repeats them
 * from the buffer without building or counting anything again. Both end in drawBatches, which sets
 * its own GL state but expects the vertex buffer to be bound already.
 */
#include "platform/video/GlOverlayRenderer.h"

#include "platform/video/GlShaderSources.h"
#include "platform/video/GlTexture.h"
#include "platform/video/GlVertexLayout.h"

namespace ss {

namespace {

constexpr int kTextureUnit = 0;

}  // namespace

GlOverlayRenderer::GlOverlayRenderer(const GlBuiltinTextures& builtins)
    : builtins_(builtins),
      program_("overlay", {GlShaderSources::header(), GlShaderSources::overlayVertex},
               {GlShaderSources::header(), GlShaderSources::overlayFragment}),
      buffer_(
          [] {
              // The layout must match the shader's attribute locations 0 to 2; the colour bytes
              // are normalised, so 255 reads as 1.0.
              GlVertexLayout::apply(sizeof(OverlayVertex),
                                    {{0, 2, GL_FLOAT, false, offsetof(OverlayVertex, position)},
                                     {1, 2, GL_FLOAT, false, offsetof(OverlayVertex, uv)},
                                     {2, 4, GL_UNSIGNED_BYTE, true, offsetof(OverlayVertex, colour)}});
          },
          true) {
    screenSize_ = program_.location("uScreenSize");
    program_.bindSampler("uTexture", kTextureUnit);
}

void GlOverlayRenderer::draw(std::span<const OverlayQuad> quads, const glm::ivec2& targetSize, FrameStats& stats) {
    batcher_.build(quads, targetSize);
    targetSize_ = targetSize;
    batchTextures_.clear();
    // One name per batch in the same order, as drawBatches looks them up by batch index.
    for (const OverlayBatch& batch : batcher_.batches()) batchTextures_.push_back(builtins_.nameOrWhite(batch.texture));
    stats.overlayBatches = batcher_.batches().size();
    stats.drawCalls += batcher_.batches().size();
    // Returns after the state is replaced, so a redraw following an empty overlay draws nothing
    // either.
    if (batcher_.batches().empty()) return;

    const auto& vertices = batcher_.vertices();
    buffer_.upload(vertices.data(), vertices.size() * sizeof(OverlayVertex), batcher_.quadCount());
    drawBatches();
}

void GlOverlayRenderer::redraw() {
    if (batcher_.batches().empty()) return;
    buffer_.bind();
    drawBatches();
}

void GlOverlayRenderer::drawBatches() {
    program_.use();
    glUniform2f(screenSize_, static_cast<float>(targetSize_.x), static_cast<float>(targetSize_.y));
    glViewport(0, 0, targetSize_.x, targetSize_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage builds up: 0.5 over an opaque 1
    // stays 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const std::vector<OverlayBatch>& batches = batcher_.batches();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const OverlayBatch& batch = batches[i];
        if (batch.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.scissorRect.x, batch.scissorRect.y, batch.scissorRect.z, batch.scissorRect.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        GlTexture::bind(batchTextures_[i], kTextureUnit);
        // Six indices make a quad's two triangles, and the offset is in bytes: first quad 10
        // starts at index 60, byte 240.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
    }
    // The scissor would otherwise also clip later clears and blits.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace ss
