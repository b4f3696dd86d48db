#pragma once

#include "platform/video/FrameStats.h"
#include "platform/video/GlBuiltinTextures.h"
#include "platform/video/GlCameraPass.h"
#include "platform/video/GlProgram.h"
#include "platform/video/GlStreamBuffer.h"
#include "platform/video/RenderFrame.h"

#include <vector>

namespace ss {

// Camera-facing particle quads. All batches go into one vertex upload per frame; the quads are
// turned to face each camera in the vertex shader, so every camera reuses that upload.
class GlParticleRenderer {
public:
    explicit GlParticleRenderer(const GlBuiltinTextures& builtins);

    void beginFrame(const RenderFrame& frame);
    // Into the bound framebuffer after the scene: depth-tested, not depth-writing.
    void draw(const GlCameraPass& pass, FrameStats& stats);

private:
    struct Vertex {
        glm::vec3 centre;
        glm::vec2 corner;
        glm::vec2 sizeRotation;
        glm::u8vec4 colour;
    };
    struct Range {
        const ParticleBatch* batch;
        std::size_t firstQuad;
        std::size_t quads;
        float distance;  // of the batch's first particle, for drawing far batches first
    };

    const GlBuiltinTextures& builtins_;
    GlProgram program_;
    GLint view_ = -1;
    GLint projection_ = -1;
    GLint additive_ = -1;
    GLint fogMode_ = -1;
    GLint fogParams_ = -1;
    GLint fogColour_ = -1;
    GlStreamBuffer buffer_;
    std::vector<Vertex> vertices_;
    std::vector<Range> ranges_;
};

}  // namespace ss
