#include "platform/video/GlRenderDevice.h"

#include "platform/video/GlMesh.h"
#include "platform/video/GlTexture.h"

#include <algorithm>

namespace ss {

namespace {

constexpr GLuint kWindowFramebuffer = 0;

}  // namespace

GlRenderDevice::GlRenderDevice(Window& window, Log& log, DynamicResolution::Tuning resolution)
    : RenderDevice(log),
      window_(window),
      scene_(builtins_),
      particles_(builtins_),
      overlay_(builtins_),
      resolution_(resolution) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    log.info("OpenGL renderer ready: {}, up to {}x anti-aliasing",
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)), maxSamples);
}

// Meshes and textures are shared pointers that hold this tracker too and may outlive the device,
// so it is closed before the members are destroyed.
GlRenderDevice::~GlRenderDevice() { tracker()->close(); }

std::shared_ptr<Mesh> GlRenderDevice::makeMesh(const MeshData& data, MeshUsage usage) {
    return std::make_shared<GlMesh>(tracker(), usage, data, uploadScratch_);
}

void GlRenderDevice::uploadMesh(Mesh& mesh, const MeshData& data) {
    // The cast is unchecked: the mesh must be one that makeMesh() returned.
    static_cast<GlMesh&>(mesh).upload(data, uploadScratch_);
}

std::shared_ptr<Texture> GlRenderDevice::makeTexture(const Image& image, const TextureSampling& sampling) {
    return std::make_shared<GlTexture>(tracker(), image, sampling);
}

void GlRenderDevice::uploadTexture(Texture& texture, const Image& image) {
    static_cast<GlTexture&>(texture).upload(image);
}

// The list holds pointers into frame.cameras and is good only while that frame lives. Depths 1, 0,
// 1 give the order second, first, third.
void GlRenderDevice::sortCameras(const RenderFrame& frame) {
    cameraOrder_.clear();
    for (const CameraView& camera : frame.cameras) {
        if (camera.active) cameraOrder_.push_back(&camera);
    }
    // Equal depths keep their submission order (the pointers run in that order); a plain sort
    // with that tie-break needs no buffer, unlike a stable sort.
    std::sort(cameraOrder_.begin(), cameraOrder_.end(), [](const CameraView* a, const CameraView* b) {
        return a->depth != b->depth ? a->depth < b->depth : a < b;
    });
}

void GlRenderDevice::clearCamera(const CameraView& camera, const glm::ivec4& viewport) {
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.clear) {
        case CameraClear::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);  // the sky fills every pixel the scene leaves
            break;
        case CameraClear::SolidColour:
            glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }
}

void GlRenderDevice::draw(const RenderFrame& frame, FrameStats& stats) {
    const glm::ivec2 size = window_.drawableSize();
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    const QualityLevel& level = quality().current();
    followFrameTimes(level);
    targets_.ensure(size, glm::ivec2(glm::round(glm::vec2(size) * resolution_.scale())),
                    quality().appliedAntiAliasing());
    const glm::ivec2 sceneSize = targets_.sceneSize();  // kept within 1 pixel and the display
    stats.renderScale = resolution_.scale();
    timer_.begin();

    glBindFramebuffer(GL_FRAMEBUFFER, targets_.sceneFramebuffer());
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    scene_.beginFrame(frame);
    particles_.beginFrame(frame);
    sortCameras(frame);
    for (const CameraView* camera : cameraOrder_) {
        const GlCameraPass pass(*camera, sceneSize, level, resolution_.scale(), frame.environment.fog);
        if (pass.viewport.z <= 0 || pass.viewport.w <= 0) continue;
        const bool shadows = scene_.drawShadowMap(frame, pass, level, stats);
        glBindFramebuffer(GL_FRAMEBUFFER, targets_.sceneFramebuffer());
        clearCamera(*camera, pass.viewport);
        scene_.draw(frame, pass, shadows, stats);
        particles_.draw(pass, stats);
    }
    glDisable(GL_SCISSOR_TEST);

    // A scene that has to pass through a filter or a scaling anyway goes straight into the window:
    // one full-window copy a frame fewer, which is a tenth of a slow frame on a software renderer.
    lastBlur_ = frame.radialBlur;
    const GLuint finished = post_.apply(targets_, frame.radialBlur, kWindowFramebuffer, stats);
    overlay_.draw(frame.overlay, size, stats);
    lastFrame_ = finished == kWindowFramebuffer ? LastFrame::InWindowOnly : LastFrame::InSceneTarget;
    if (lastFrame_ == LastFrame::InSceneTarget) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, finished);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kWindowFramebuffer);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, kWindowFramebuffer);
    timer_.end();
}

// The last frame once more, into the final target: the scene target is untouched until the next
// frame, and so is everything the overlay drew with. Same passes, same inputs, same pixels.
GLuint GlRenderDevice::composeOffScreen() {
    FrameStats notCounted;
    const GLuint composed = post_.apply(targets_, lastBlur_, targets_.finalFramebuffer(), notCounted);
    overlay_.redraw();
    return composed;
}

// The frames timed so far set the render scale, within what the quality level allows.
void GlRenderDevice::followFrameTimes(const QualityLevel& level) {
    resolution_.setMinimumScale(level.minRenderScale);
    while (const std::optional<double> milliseconds = timer_.collect()) {
        if (resolution_.addFrame(*milliseconds)) {
            log().info("Render scale {:.3f}: frames took {:.1f} ms to draw", resolution_.scale(),
                       resolution_.lastMedianMs());
        }
    }
}

ScreenshotResult GlRenderDevice::captureFrame(Image& out) {
    if (lastFrame_ == LastFrame::None) {
        return ScreenshotResult::failure("No frame has been drawn yet, so there is nothing to capture");
    }
    const GLuint source = lastFrame_ == LastFrame::InWindowOnly ? composeOffScreen() : targets_.sceneFramebuffer();
    const glm::ivec2 size = targets_.displaySize();
    Image image(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images run top-down. Screenshots are opaque whatever was blended.
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::span<std::uint8_t> pixels = image.pixels();
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes),
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * rowBytes),
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * rowBytes));
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    out = std::move(image);
    return ScreenshotResult::success();
}

}  // namespace ss
