/*
 * Packs the particles of a frame into one vertex stream of quads, then draws that stream for one
 * camera after another. beginFrame() fills vertices_ and ranges_, uploads the stream and sets the
 * fog; draw() then walks the ranges, far batches first, changing blend and texture per batch.
 * beginFrame() has to come first in a frame. The ranges point into the RenderFrame it was given,
 * so that frame must stay alive and unchanged until the last draw().
 */
#include "platform/video/GlParticleRenderer.h"

#include "platform/video/GlShaderSources.h"
#include "platform/video/GlVertexLayout.h"
#include "platform/video/MeshVertex.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace ss {

namespace {

constexpr int kTextureUnit = 0;

// A see-through particle, or a black additive one (an unbought glow), leaves every pixel as it
// was; on a software renderer its blended fill still costs as much as a visible one.
bool addsNothing(const glm::u8vec4& colour, bool additive) {
    return colour.a == 0 || (additive && colour.r == 0 && colour.g == 0 && colour.b == 0);
}

}  // namespace

GlParticleRenderer::GlParticleRenderer(const GlBuiltinTextures& builtins)
    : builtins_(builtins),
      program_("particles",
               {GlShaderSources::header(), GlShaderSources::colourFunctions, GlShaderSources::particleVertex},
               {GlShaderSources::header(), GlShaderSources::colourFunctions, GlShaderSources::particleFragment}),
      buffer_(
          [] {
              GlVertexLayout::apply(sizeof(Vertex), {{0, 3, GL_FLOAT, false, offsetof(Vertex, centre)},
                                                     {1, 2, GL_FLOAT, false, offsetof(Vertex, corner)},
                                                     {2, 2, GL_FLOAT, false, offsetof(Vertex, sizeRotation)},
                                                     {3, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, colour)}});
          },
          true) {
    view_ = program_.location("uView");
    projection_ = program_.location("uProjection");
    additive_ = program_.location("uAdditive");
    fogMode_ = program_.location("uFogMode");
    fogParams_ = program_.location("uFogParams");
    fogColour_ = program_.location("uFogColourDisplay");
    program_.bindSampler("uTexture", kTextureUnit);
}

void GlParticleRenderer::beginFrame(const RenderFrame& frame) {
    vertices_.clear();
    ranges_.clear();
    static constexpr glm::vec2 corners[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (const ParticleBatch& batch : frame.particles) {
        const bool additive = batch.blend == ParticleBlend::Additive;
        // Positions are counted in quads of four vertices. After a batch with 3 visible particles
        // vertices_ holds 12 entries, so the next batch starts at quad 3.
        const std::size_t firstQuad = vertices_.size() / 4;
        for (const Particle& particle : batch.particles) {
            const glm::u8vec4 colour = packColour(particle.colour);
            if (addsNothing(colour, additive)) continue;
            const glm::vec2 sizeRotation{particle.size, glm::radians(particle.rotation)};
            for (const glm::vec2& corner : corners)
                vertices_.push_back({particle.position, corner, sizeRotation, colour});
        }
        const std::size_t quads = vertices_.size() / 4 - firstQuad;
        // A batch with nothing visible gets no range, so draw() can take particles.front() without
        // checking for an empty batch.
        if (quads > 0) ranges_.push_back({&batch, firstQuad, quads, 0.0f});
    }
    if (!vertices_.empty()) buffer_.upload(vertices_.data(), vertices_.size() * sizeof(Vertex), vertices_.size() / 4);

    const Fog& fog = frame.environment.fog;
    // glUniform calls write to the program in use, hence use() first. The values stay in the
    // program, so one setting serves all cameras of the frame.
    program_.use();
    glUniform1i(fogMode_, static_cast<int>(fog.mode));
    glUniform3f(fogParams_, fog.start, fog.end, fog.density);
    glUniform3fv(fogColour_, 1, glm::value_ptr(fog.colour));
}

void GlParticleRenderer::draw(const GlCameraPass& pass, FrameStats& stats) {
    if (ranges_.empty()) return;
    for (Range& range : ranges_)
        range.distance = glm::distance(pass.camera.position, range.batch->particles.front().position);
    // Distances belong to one camera, so each draw() sorts anew. Reordering in place is harmless
    // because a range carries its own firstQuad.
    std::sort(ranges_.begin(), ranges_.end(), [](const Range& a, const Range& b) { return a.distance > b.distance; });

    program_.use();
    glUniformMatrix4fv(view_, 1, GL_FALSE, glm::value_ptr(pass.viewMatrix));
    glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(pass.projection));
    buffer_.bind();
    glEnable(GL_DEPTH_TEST);
    // Without this, a near particle would write depth and hide farther ones drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    for (const Range& range : ranges_) {
        const ParticleBatch& batch = *range.batch;
        if ((batch.layer & pass.camera.cullingMask) == 0) continue;
        const bool additive = batch.blend == ParticleBlend::Additive;
        // The separate alpha factors keep an opaque target opaque: source alpha 0.25 over 1 gives
        // 0.25 + 1 * 0.75 = 1, in both blend modes.
        glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(additive_, additive ? 1 : 0);
        builtins_.bindOrSoftSpot(batch.texture, kTextureUnit);
        // Six indices make a quad, and the offset is in bytes: a range starting at quad 3 begins
        // at index 18, byte 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(range.firstQuad * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace ss
