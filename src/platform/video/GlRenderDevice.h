#pragma once

#include "platform/video/DynamicResolution.h"
#include "platform/video/GlBuiltinTextures.h"
#include "platform/video/GlFrameTargets.h"
#include "platform/video/GlFrameTimer.h"
#include "platform/video/GlOverlayRenderer.h"
#include "platform/video/GlParticleRenderer.h"
#include "platform/video/GlPostProcess.h"
#include "platform/video/GlSceneRenderer.h"
#include "platform/video/RenderDevice.h"
#include "platform/video/Window.h"

#include <vector>

namespace ss {

// Draws frames with OpenGL 3.3 core into a window. A frame: each active camera in depth order
// (sun shadow map, opaque, sky, strips, transparent, particles) into the scene target; then the
// post filter (or a scaling up) into the window and the overlay over it; or, when the scene needs
// no filter, the overlay over the scene target and a copy to the window. Call render() once a
// frame, then Window::swap(). Where the quality level allows it, the scene is drawn at fewer
// pixels while frames take longer than their budget to draw.
class GlRenderDevice final : public RenderDevice {
public:
    // The window's context must be current. Throws std::runtime_error when a shader or target
    // cannot be made on this driver. `resolution` tunes how the render scale follows frame times.
    GlRenderDevice(Window& window, Log& log, DynamicResolution::Tuning resolution = {});
    ~GlRenderDevice() override;

    std::string_view backendName() const override { return "OpenGL"; }
    glm::ivec2 drawableSize() const override { return window_.drawableSize(); }
    ScreenshotResult captureFrame(Image& out) override;

private:
    std::shared_ptr<Mesh> makeMesh(const MeshData& data, MeshUsage usage) override;
    void uploadMesh(Mesh& mesh, const MeshData& data) override;
    std::shared_ptr<Texture> makeTexture(const Image& image, const TextureSampling& sampling) override;
    void uploadTexture(Texture& texture, const Image& image) override;
    void draw(const RenderFrame& frame, FrameStats& stats) override;

    void clearCamera(const CameraView& camera, const glm::ivec4& viewport);
    void sortCameras(const RenderFrame& frame);
    void followFrameTimes(const QualityLevel& level);
    GLuint composeOffScreen();

    Window& window_;
    GlBuiltinTextures builtins_;
    GlFrameTargets targets_;
    GlSceneRenderer scene_;
    GlParticleRenderer particles_;
    GlOverlayRenderer overlay_;
    GlPostProcess post_;
    GlFrameTimer timer_;
    DynamicResolution resolution_;
    std::vector<const CameraView*> cameraOrder_;
    std::vector<MeshVertex> uploadScratch_;
    // Where the last frame is: in the scene target with its overlay, or only in the window's back
    // buffer (gone after the swap), to be composed again for a screenshot.
    enum class LastFrame { None, InSceneTarget, InWindowOnly };
    LastFrame lastFrame_ = LastFrame::None;
    RadialBlur lastBlur_;
};

}  // namespace ss
