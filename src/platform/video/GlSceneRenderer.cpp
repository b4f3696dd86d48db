/*
 * Draws what one camera sees of the scene: the sun's shadow map, then opaque meshes, sky, strips
 * and transparent meshes. beginFrame() runs once a frame to set the sky's colours and upload the
 * strips; for each camera, drawShadowMap() comes before draw(), which reads the matrix, tap count
 * and fade range it left behind. The strip ranges point into the RenderFrame, which must outlive
 * those draws. meshProgram_, boundMaterial_ and boundMesh_ remember what is bound so that repeated
 * binds can be skipped, and code that binds something else has to reset them.
 */
#include "platform/video/GlSceneRenderer.h"

#include "platform/video/ColourSpace.h"
#include "platform/video/GlMesh.h"
#include "platform/video/GlShaderSources.h"
#include "platform/video/GlVertexLayout.h"
#include "platform/video/SunShadowProjection.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace ss {

namespace {

constexpr int kMaterialUnit = 0;
constexpr int kShadowUnit = 1;

void uniform(GLint location, const glm::vec3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void uniform(GLint location, const glm::vec4& value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void uniform(GLint location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

// Turns the direction the light travels into a unit vector pointing back at the sun: (0, -2, 0)
// becomes (0, 1, 0). A zero direction cannot be normalised and counts as a sun straight overhead.
glm::vec3 towardsSun(const SunLight& sun) {
    const float length = glm::length(sun.direction);
    return length > 0.0f ? -sun.direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Writes to the program in use. The fog colour is left to the callers, because the mesh and sky
// programs convert it to linear with different gammas.
void setFogUniforms(GLint mode, GLint params, const Fog& fog) {
    glUniform1i(mode, static_cast<int>(fog.mode));
    glUniform3f(params, fog.start, fog.end, fog.density);
}

// Sets blending and nothing else; the depth mask stays with the calling pass. With these alpha
// factors a source alpha of 0.25 over an opaque pixel gives 0.25 + 1 * 0.75 = 1.
void applyBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Alpha is blended so that the target stays opaque for screenshots.
    const GLenum destination = blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    glBlendFuncSeparate(GL_SRC_ALPHA, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Compiles one variant of the mesh shader. Shadow taps, lighting, fog mode and texturing are fixed
// by defines in the source, so changing one of them means another MeshProgram, not another uniform
// value.
GlSceneRenderer::MeshProgram::MeshProgram(int shadowTaps, bool fullLighting, FogMode fog, bool textured)
    : program("mesh", {GlShaderSources::header(), GlShaderSources::colourFunctions, GlShaderSources::meshVertex},
              {GlShaderSources::header(), GlShaderSources::shadowTapsDefine(shadowTaps),
               GlShaderSources::fullLightingDefine(fullLighting), GlShaderSources::texturedDefine(textured),
               GlShaderSources::fogModeDefine(static_cast<int>(fog)), GlShaderSources::colourFunctions,
               GlShaderSources::meshFragment}) {
    const GlProgram& m = program;
    // Filled by position: the order here has to match the order of the fields in MeshUniforms, or
    // values silently go to the wrong uniform.
    uniforms = {m.location("uViewProjection"), m.location("uWorld"),          m.location("uNormalMatrix"),
                m.location("uUvTransform"),    m.location("uColour"),         m.location("uUnlit"),
                m.location("uAlphaCutoff"),    m.location("uSmoothness"),     m.location("uSpecular"),
                m.location("uCameraPosition"), m.location("uSunDirection"),   m.location("uSunColour"),
                m.location("uAmbientSky"),     m.location("uAmbientGround"),  m.location("uSkyZenith"),
                m.location("uSkyHorizon"),     m.location("uFogMode"),        m.location("uFogParams"),
                m.location("uFogColour"),      m.location("uReceiveShadows"), m.location("uShadowMatrix"),
                m.location("uShadowParams")};
    program.bindSampler("uTexture", kMaterialUnit);
    program.bindSampler("uShadowMap", kShadowUnit);
}

GlSceneRenderer::GlSceneRenderer(const GlBuiltinTextures& builtins)
    : builtins_(builtins),
      shadowProgram_("shadow", {GlShaderSources::header(), GlShaderSources::shadowVertex},
                     {GlShaderSources::header(), GlShaderSources::shadowFragment}),
      skyProgram_("sky", {GlShaderSources::header(), GlShaderSources::colourFunctions, GlShaderSources::skyVertex},
                  {GlShaderSources::header(), GlShaderSources::colourFunctions, GlShaderSources::skyFragment}),
      stripBuffer_([] { GlVertexLayout::applyMeshVertex(); }, false) {
    // The shadowless variants every device draws with: a broken shader shows at once.
    meshProgramFor(false, false, FogMode::Linear, true);
    meshProgramFor(false, true, FogMode::Linear, true);
    const GlProgram& s = skyProgram_;
    // Also filled by position, so a new sky uniform needs the same place here and in the struct.
    sky_ = {s.location("uInverseViewProjection"),
            s.location("uZenith"),
            s.location("uHorizon"),
            s.location("uGround"),
            s.location("uSunDirection"),
            s.location("uSunColour"),
            s.location("uSunDiscCos"),
            s.location("uSunGlow"),
            s.location("uFogMode"),
            s.location("uFogParams"),
            s.location("uFogColour")};
    shadowWorld_ = shadowProgram_.location("uWorld");
    shadowViewProjection_ = shadowProgram_.location("uLightViewProjection");
    // The sky triangle has no vertex attributes, but a core profile still refuses to draw without
    // a vertex array bound.
    glGenVertexArrays(1, &emptyVertexArray_);
    // A depth texture is always bound to the shadow unit, so the sampler never meets a wrong kind.
    shadowMap_.bindForDrawing(1);
    // Making the shadow map left its framebuffer bound; go back to the window's.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlSceneRenderer::~GlSceneRenderer() { glDeleteVertexArrays(1, &emptyVertexArray_); }

// Gathers the strips of the whole frame into one buffer, so that cameras share a single upload.
// Layers are not looked at here, since they depend on the camera; drawStrips() filters by them.
void GlSceneRenderer::beginFrame(const RenderFrame& frame) {
    setSkyUniforms(frame.environment);
    stripVertices_.clear();
    stripRanges_.clear();
    for (const StripDraw& draw : frame.strips) {
        if (draw.strip == nullptr || draw.material == nullptr || draw.strip->empty()) continue;
        // Strips lie one after another in the buffer: two strips of 10 and 6 vertices give the
        // ranges (0, 10) and (10, 6).
        const auto first = static_cast<GLint>(stripVertices_.size());
        draw.strip->appendVertices(stripVertices_);
        stripRanges_.push_back({&draw, first, static_cast<GLsizei>(stripVertices_.size()) - first});
    }
    if (!stripVertices_.empty()) {
        stripBuffer_.upload(stripVertices_.data(), stripVertices_.size() * sizeof(MeshVertex));
    }
}

// Finds the program for a combination of features, compiling it on first use. Shadowed variants
// take the tap count from shadowTaps_, so drawShadowMap() must have set that for the current pass.
// The programs sit behind unique_ptrs and are not replaced once made, so passPrograms_ can hold
// their addresses.
GlSceneRenderer::MeshProgram& GlSceneRenderer::meshProgramFor(bool withShadows, bool fullLighting, FogMode fog,
                                                              bool textured) {
    const int taps = withShadows ? shadowTaps_ : 0;
    const int lookupAndLighting = (textured ? 2 : 0) + (fullLighting ? 1 : 0);
    const int lightingAndShadows = lookupAndLighting * GlShaderSources::kShadowFilters +
                                   GlShaderSources::shadowFilter(taps);
    // The index is built like a number with mixed digits. Textured with cheap lighting gives 2, so
    // its slot is (2 * kShadowFilters + filter) * kFogModes + fog. The filter and fog values must
    // stay below their counts, or two combinations would share a slot.
    const auto variant =
        static_cast<std::size_t>(lightingAndShadows * GlShaderSources::kFogModes + static_cast<int>(fog));
    if (!meshPrograms_[variant]) {
        meshPrograms_[variant] = std::make_unique<MeshProgram>(taps, fullLighting, fog, textured);
    }
    return *meshPrograms_[variant];
}

// Writes through mesh_ into the program in use, so both must belong to the same variant. The
// colours go through surfaceLinear(), which needs surfaceGamma_ already set for this pass.
void GlSceneRenderer::setMeshEnvironmentUniforms(const SceneEnvironment& environment) {
    const SunLight& sun = environment.sun;
    const Sky& sky = environment.sky;
    const MeshUniforms& mesh = *mesh_;
    uniform(mesh.sunDirection, towardsSun(sun));
    uniform(mesh.sunColour, surfaceLinear(sun.colour) * sun.intensity);
    uniform(mesh.ambientSky, surfaceLinear(environment.ambient.skyColour) * environment.ambient.intensity);
    uniform(mesh.ambientGround, surfaceLinear(environment.ambient.groundColour) * environment.ambient.intensity);
    uniform(mesh.skyZenith, surfaceLinear(sky.zenithColour));
    uniform(mesh.skyHorizon, surfaceLinear(sky.horizonColour));
    uniform(mesh.fogColour, surfaceLinear(environment.fog.colour));
    setFogUniforms(mesh.fogMode, mesh.fogParams, environment.fog);
}

// Uses the gamma draw() chose for the pass's lighting level. Material, light and fog colours in
// the mesh programs must share it, or they would no longer match each other.
glm::vec3 GlSceneRenderer::surfaceLinear(const glm::vec3& colour) const { return toLinear(colour, surfaceGamma_); }

// Runs once a frame, since nothing here depends on the camera; drawSky() adds the one matrix that
// does. Colours use the default gamma of toLinear(), not surfaceGamma_, which changes from pass to
// pass.
void GlSceneRenderer::setSkyUniforms(const SceneEnvironment& environment) {
    const SunLight& sun = environment.sun;
    const glm::vec3 sunColour = toLinear(sun.colour) * sun.intensity;
    const glm::vec3 fogColour = toLinear(environment.fog.colour);
    const Sky& sky = environment.sky;

    skyProgram_.use();
    uniform(sky_.zenith, toLinear(sky.zenithColour));
    uniform(sky_.horizon, toLinear(sky.horizonColour));
    uniform(sky_.ground, toLinear(sky.groundColour));
    uniform(sky_.sunDirection, towardsSun(sun));
    uniform(sky_.sunColour, sunColour);
    // sunDiscSize is the disc's full width in degrees: 2 gives a radius of 1 degree and a cosine
    // of about 0.99985. With no disc the threshold is 2.0, which no cosine can reach.
    const float discRadius = glm::radians(sky.sunDiscSize * 0.5f);
    glUniform1f(sky_.sunDiscCos, sky.sunDiscSize > 0.0f ? std::cos(discRadius) : 2.0f);
    glUniform1f(sky_.sunGlow, sky.sunGlow);
    uniform(sky_.fogColour, fogColour);
    setFogUniforms(sky_.fogMode, sky_.fogParams, environment.fog);
}

// Returns false without touching GL when the pass, the quality level, the camera or the sun rules
// shadows out; the caller must then pass false to draw(). On true, the shadow map's framebuffer
// and viewport are still set, so the caller has to bind its own target and set the viewport before
// drawing the scene.
bool GlSceneRenderer::drawShadowMap(const RenderFrame& frame, const GlCameraPass& pass, const QualityLevel& quality,
                                    FrameStats& stats) {
    const SunLight& sun = frame.environment.sun;
    if (pass.shadowMapSize <= 0 || quality.shadowDistance <= 0.0f || !sun.castShadows || !pass.camera.shadows ||
        sun.intensity <= 0.0f) {
        return false;
    }
    const SunShadowProjection projection(pass.camera, pass.aspect, sun.direction, quality.shadowDistance,
                                         pass.shadowMapSize);
    // Culled against the light's view, not the camera's, so that things outside the picture can
    // still throw shadows into it. The queue is shared with draw(), which builds it again for the
    // camera.
    queue_.buildShadowCasters(frame.draws, projection.viewProjection(), pass.camera.cullingMask);
    stats.shadowCasters += queue_.casters().size();

    shadowMap_.bindForDrawing(pass.shadowMapSize);
    glViewport(0, 0, pass.shadowMapSize, pass.shadowMapSize);
    // The previous camera's clear leaves its scissor on, which would crop both the depth clear and
    // the casters.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Has to come before the clear, because glClear leaves depth alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast, so single-sided ground and thin parts still throw shadows; the slope bias
    // keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram_.use();
    uniform(shadowViewProjection_, projection.viewProjection());
    // A local is enough for tracking here: draw() resets boundMesh_ before it binds any mesh.
    const Mesh* bound = nullptr;
    for (const DrawItem* item : queue_.casters()) {
        const auto& mesh = static_cast<const GlMesh&>(*item->mesh);
        if (item->mesh != bound) mesh.bind();
        bound = item->mesh;
        uniform(shadowWorld_, item->world);
        glDrawElements(GL_TRIANGLES, mesh.indicesToDraw(), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<std::size_t>(mesh.indicesToDraw()) / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    shadowTextureMatrix_ = projection.textureMatrix();
    // Kept for meshProgramFor(), which picks the shadowed variant by it when draw() prepares its
    // programs.
    shadowTaps_ = quality.shadowTaps;
    const float fadeEnd = std::min(quality.shadowDistance, pass.camera.farClip);
    // Holds the size of a texel in texture coordinates, an offset of 1.5 texels, and where the
    // fade starts and ends. With a map of 2048, a shadow distance of 50 and a far clip of 40, the
    // first is 1/2048 and shadows fade between 32 and 40.
    shadowParams_ = {1.0f / static_cast<float>(pass.shadowMapSize), projection.texelSize() * 1.5f, fadeEnd * 0.8f,
                     fadeEnd};
    return true;
}

// The order matters: opaque items lay down depth first, the sky fills what they left, and the
// blended passes go on top of both. Pass true for withShadows only after drawShadowMap() returned
// true for this same pass.
void GlSceneRenderer::draw(const RenderFrame& frame, const GlCameraPass& pass, bool withShadows, FrameStats& stats) {
    queue_.build(frame.draws, pass.camera.position, pass.viewProjection, pass.drawDistance, pass.camera.cullingMask);
    stats.visibleItems += queue_.opaque().size() + queue_.transparent().size();
    // The shadow pass and the particles of an earlier camera bind their own objects, so nothing
    // remembered from before can be relied on.
    boundMaterial_ = nullptr;
    boundMesh_ = nullptr;

    glEnable(GL_DEPTH_TEST);
    // Unlike the shadow pass's GL_LESS, this lets a fragment at exactly the cleared depth of 1.0
    // through.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the builders' front faces, seen through a left-handed view
    // Must be set before the programs are prepared, since their colour uniforms are converted with
    // it.
    surfaceGamma_ = pass.fullLighting ? kDisplayGamma : kCheapDisplayGamma;
    preparePassPrograms(frame, pass, withShadows);
    if (withShadows) shadowMap_.bindForSampling(kShadowUnit);
    drawOpaque(stats);
    if (pass.camera.clear == CameraClear::Sky) drawSky(pass, stats);
    drawStrips(pass, stats);
    drawTransparent(stats);
    // Depth writes, blending and culling were changed along the way by the passes and by
    // materials; hand them on in a known state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

// Both programs get the pass's lighting and camera at once, so a switch between them costs a use.
void GlSceneRenderer::preparePassPrograms(const RenderFrame& frame, const GlCameraPass& pass, bool withShadows) {
    // Textured goes last on purpose: its program stays in use and mesh_ points at its uniforms,
    // which is what meshProgram_ is set to after the loop. In the other order useProgramFor()
    // would skip a switch that is needed.
    for (const bool textured : {false, true}) {
        MeshProgram& program = meshProgramFor(withShadows, pass.fullLighting, frame.environment.fog.mode, textured);
        passPrograms_[textured ? 1 : 0] = &program;
        program.program.use();
        mesh_ = &program.uniforms;
        setMeshEnvironmentUniforms(frame.environment);
        setCameraUniforms(pass, withShadows);
    }
    meshProgram_ = passPrograms_[1];
}

// Switches between the two programs prepared for this pass, so lighting and camera need no new
// upload. The bound mesh stays valid, because a vertex array does not depend on the program.
void GlSceneRenderer::useProgramFor(const Material& material) {
    MeshProgram* wanted = passPrograms_[material.texture ? 1 : 0];
    if (wanted == meshProgram_) return;
    meshProgram_ = wanted;
    wanted->program.use();
    mesh_ = &wanted->uniforms;
    boundMaterial_ = nullptr;  // its uniforms went to the other program
}

// Without shadows the shadow matrix and parameters may be left from another pass, so they are not
// sent; the variant in use then has zero taps.
void GlSceneRenderer::setCameraUniforms(const GlCameraPass& pass, bool withShadows) {
    uniform(mesh_->viewProjection, pass.viewProjection);
    uniform(mesh_->cameraPosition, pass.camera.position);
    if (withShadows) {
        uniform(mesh_->shadowMatrix, shadowTextureMatrix_);
        uniform(mesh_->shadowParams, shadowParams_);
    }
}

void GlSceneRenderer::drawOpaque(FrameStats& stats) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawItem* item : queue_.opaque()) drawItem(*item, stats);
}

// Runs after the opaque items, so the depth test confines the sky to pixels they left open. The
// inverse matrix lets the shader get from screen positions back to view directions.
void GlSceneRenderer::drawSky(const GlCameraPass& pass, FrameStats& stats) {
    skyProgram_.use();
    uniform(sky_.inverseViewProjection, glm::inverse(pass.viewProjection));
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The sky must not leave depth behind, or it could hide strips and transparent items drawn
    // later.
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    boundMesh_ = nullptr;
    // Forces the next useProgramFor() to bind a mesh program again. That also clears
    // boundMaterial_, so the next material is bound afresh and restores the culling switched off
    // above.
    meshProgram_ = nullptr;
}

void GlSceneRenderer::drawStrips(const GlCameraPass& pass, FrameStats& stats) {
    if (stripRanges_.empty()) return;
    stripBuffer_.bind();
    // The strip buffer's vertex array has replaced the mesh's, so the next drawItem() must bind
    // its mesh even if it is the same one.
    boundMesh_ = nullptr;
    glDepthMask(GL_FALSE);
    // Strips lie on the road: pull them towards the camera so they never flicker through it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    for (const StripRange& range : stripRanges_) {
        if ((range.strip->layer & pass.camera.cullingMask) == 0) continue;
        useProgramFor(*range.strip->material);
        // With an identity world matrix, the strips' points and normals have to be in world space
        // already.
        uniform(mesh_->world, glm::mat4(1.0f));
        glUniformMatrix3fv(mesh_->normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.0f)));
        glUniform1i(mesh_->receiveShadows, 1);
        bindMaterial(*range.strip->material);
        // Their points fade, so an opaque material still blends.
        applyBlend(range.strip->material->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent);
        glDrawArrays(GL_TRIANGLE_STRIP, range.first, range.count);
        ++stats.drawCalls;
    }
    // The offset is global state; left on, it would pull the transparent items forward too.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws in the queue's order, which shows in the picture because these items write no depth.
// Blending is set per item here, as neither drawItem() nor bindMaterial() touches it.
void GlSceneRenderer::drawTransparent(FrameStats& stats) {
    glDepthMask(GL_FALSE);
    for (const DrawItem* item : queue_.transparent()) {
        applyBlend(item->material->blend);
        drawItem(*item, stats);
    }
}

// The program must be chosen first: a switch changes mesh_ and clears boundMaterial_, which the
// material check then relies on. Meshes are cast to GlMesh unchecked, so they have to come from
// this backend.
void GlSceneRenderer::drawItem(const DrawItem& item, FrameStats& stats) {
    useProgramFor(*item.material);
    if (item.material != boundMaterial_) bindMaterial(*item.material);
    const auto& mesh = static_cast<const GlMesh&>(*item.mesh);
    if (item.mesh != boundMesh_) mesh.bind();
    boundMesh_ = item.mesh;
    uniform(mesh_->world, item.world);
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
    // becomes (0.5, 1, 1) for normals. The world matrix must be invertible, so no axis may have
    // zero scale.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.world));
    glUniformMatrix3fv(mesh_->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform1i(mesh_->receiveShadows, item.receiveShadows ? 1 : 0);
    glDrawElements(GL_TRIANGLES, mesh.indicesToDraw(), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<std::size_t>(mesh.indicesToDraw()) / 3;
}

// Sends a material to the program in use and sets culling to suit it. drawItem() skips this call
// when the address equals boundMaterial_, so a material must not change while a pass is being
// drawn.
void GlSceneRenderer::bindMaterial(const Material& material) {
    boundMaterial_ = &material;
    // Alpha is coverage, not light, so it skips the conversion to linear.
    uniform(mesh_->colour, glm::vec4(surfaceLinear(glm::vec3(material.colour)), material.colour.a));
    uniform(mesh_->uvTransform, glm::vec4(material.textureOffset, material.textureScale));
    glUniform1i(mesh_->unlit, material.unlit ? 1 : 0);
    // A blended material gets a cutoff of 0, so its faint parts are blended instead of cut away.
    glUniform1f(mesh_->alphaCutoff, material.isTransparent() ? 0.0f : material.alphaCutoff);
    glUniform1f(mesh_->smoothness, glm::clamp(material.smoothness, 0.0f, 1.0f));
    glUniform1f(mesh_->specular, glm::clamp(material.specular, 0.0f, 1.0f));
    builtins_.bindOrWhite(material.texture.get(), kMaterialUnit);
    // Both branches set the state, because the material before may have left culling either way.
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

}  // namespace ss
