#pragma once

#include "platform/video/ColourSpace.h"
#include "platform/video/FrameStats.h"
#include "platform/video/GlBuiltinTextures.h"
#include "platform/video/GlCameraPass.h"
#include "platform/video/GlProgram.h"
#include "platform/video/GlShaderSources.h"
#include "platform/video/GlShadowMap.h"
#include "platform/video/GlStreamBuffer.h"
#include "platform/video/MeshVertex.h"
#include "platform/video/RenderFrame.h"
#include "platform/video/RenderQueue.h"

#include <array>
#include <memory>
#include <vector>

namespace ss {

// Draws the 3D part of one camera: the sun's shadow map, opaque meshes, the sky, strips and
// transparent meshes. Lighting follows the frame's environment: the sun with its shadows,
// hemispheric ambient, a sky reflection on glossy surfaces, and fog.
class GlSceneRenderer {
public:
    explicit GlSceneRenderer(const GlBuiltinTextures& builtins);
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Once a frame, before the cameras: lighting values and the strips' vertices.
    void beginFrame(const RenderFrame& frame);
    // Fills the shadow map for this camera when quality, sun and camera ask for shadows; returns
    // whether it did. Changes the bound framebuffer and viewport.
    bool drawShadowMap(const RenderFrame& frame, const GlCameraPass& pass, const QualityLevel& quality,
                       FrameStats& stats);
    // Into the bound framebuffer, within the camera's viewport.
    void draw(const RenderFrame& frame, const GlCameraPass& pass, bool withShadows, FrameStats& stats);

private:
    struct MeshUniforms {
        GLint viewProjection, world, normalMatrix, uvTransform;
        GLint colour, unlit, alphaCutoff, smoothness, specular;
        GLint cameraPosition, sunDirection, sunColour, ambientSky, ambientGround, skyZenith, skyHorizon;
        GLint fogMode, fogParams, fogColour;
        GLint receiveShadows, shadowMatrix, shadowParams;
    };
    // The mesh program compiled for one shadow filter (none, 1, 2x2 or 3x3 taps), lighting, fog
    // mode and with or without a texture lookup, built on first use.
    struct MeshProgram {
        MeshProgram(int shadowTaps, bool fullLighting, FogMode fog, bool textured);
        GlProgram program;
        MeshUniforms uniforms{};
    };
    struct SkyUniforms {
        GLint inverseViewProjection, zenith, horizon, ground, sunDirection, sunColour, sunDiscCos, sunGlow;
        GLint fogMode, fogParams, fogColour;
    };
    struct StripRange {
        const StripDraw* strip;
        GLint first;
        GLsizei count;
    };

    void setSkyUniforms(const SceneEnvironment& environment);
    void setMeshEnvironmentUniforms(const SceneEnvironment& environment);
    // A colour for the mesh program in use, on its display curve.
    glm::vec3 surfaceLinear(const glm::vec3& colour) const;
    MeshProgram& meshProgramFor(bool withShadows, bool fullLighting, FogMode fog, bool textured);
    void preparePassPrograms(const RenderFrame& frame, const GlCameraPass& pass, bool withShadows);
    void setCameraUniforms(const GlCameraPass& pass, bool withShadows);
    // Makes the pass's program for this material current (textured or not).
    void useProgramFor(const Material& material);
    void drawOpaque(FrameStats& stats);
    void drawSky(const GlCameraPass& pass, FrameStats& stats);
    void drawStrips(const GlCameraPass& pass, FrameStats& stats);
    void drawTransparent(FrameStats& stats);
    void drawItem(const DrawItem& item, FrameStats& stats);
    void bindMaterial(const Material& material);

    const GlBuiltinTextures& builtins_;
    // By texture lookup (without, with), lighting (diffuse only, full), shadow filter (none, one
    // tap, 2x2, 3x3) and fog mode.
    std::array<std::unique_ptr<MeshProgram>, 2 * 2 * GlShaderSources::kShadowFilters * GlShaderSources::kFogModes>
        meshPrograms_;
    // The current pass's programs, without and with the texture lookup, and the one in use (null
    // when another program was used since).
    std::array<MeshProgram*, 2> passPrograms_{};
    MeshProgram* meshProgram_ = nullptr;
    const MeshUniforms* mesh_ = nullptr;
    float surfaceGamma_ = kDisplayGamma;  // the display curve of meshProgram_
    GlProgram shadowProgram_;
    GlProgram skyProgram_;
    SkyUniforms sky_{};
    GLint shadowWorld_ = -1;
    GLint shadowViewProjection_ = -1;
    GLuint emptyVertexArray_ = 0;
    GlShadowMap shadowMap_;
    GlStreamBuffer stripBuffer_;
    RenderQueue queue_;

    std::vector<MeshVertex> stripVertices_;
    std::vector<StripRange> stripRanges_;
    glm::mat4 shadowTextureMatrix_{1.0f};
    glm::vec4 shadowParams_{0.0f};
    int shadowTaps_ = 0;  // of the shadow map drawn last
    const Material* boundMaterial_ = nullptr;
    const Mesh* boundMesh_ = nullptr;
};

}  // namespace ss
