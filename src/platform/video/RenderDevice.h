#pragma once

#include "platform/core/Log.h"
#include "platform/video/FrameStats.h"
#include "platform/video/Image.h"
#include "platform/video/Mesh.h"
#include "platform/video/MeshData.h"
#include "platform/video/QualitySettings.h"
#include "platform/video/RenderFrame.h"
#include "platform/video/ResourceTracker.h"
#include "platform/video/ScreenshotResult.h"
#include "platform/video/Texture.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string_view>

namespace ss {

// The rendering service, chosen once at start-up: GlRenderDevice draws into a window,
// NullRenderDevice (headless runs, tests) draws nothing but keeps the same books, so game code
// cannot tell them apart except that screenshots fail on the latter.
//
// Resources are made here and shared by pointer; each frame the owner fills a RenderFrame and
// hands it to render(). Bad mesh or image data is refused with std::invalid_argument naming what
// is wrong, on every backend alike.
class RenderDevice {
public:
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    virtual std::string_view backendName() const = 0;
    // Pixels the frame covers; overlay coordinates use these pixels.
    virtual glm::ivec2 drawableSize() const = 0;

    // Missing normals are computed from the triangles.
    std::shared_ptr<Mesh> createMesh(const MeshData& data, MeshUsage usage = MeshUsage::Static);
    // Replaces the mesh's contents (any usage; Dynamic meshes are meant for it).
    void updateMesh(Mesh& mesh, const MeshData& data);
    std::shared_ptr<Texture> createTexture(const Image& image, const TextureSampling& sampling = {});
    void updateTexture(Texture& texture, const Image& image);

    // Whether anyone sees the frames handed to render(). A device that shows nothing (headless)
    // is handed no scene to draw, only what the overlay producers lay out.
    virtual bool showsFrames() const { return true; }
    void render(const RenderFrame& frame);
    const FrameStats& lastFrame() const { return stats_; }

    // The last rendered frame as RGBA8, overlay included. Fails, saying why, where nothing is drawn.
    virtual ScreenshotResult captureFrame(Image& out) = 0;
    ScreenshotResult screenshot(const std::filesystem::path& file);

    QualitySettings& quality() { return quality_; }
    const QualitySettings& quality() const { return quality_; }
    const ResourceCounts& resources() const { return tracker_->counts(); }

protected:
    explicit RenderDevice(Log& log);

    // `data` is valid and has normals.
    virtual std::shared_ptr<Mesh> makeMesh(const MeshData& data, MeshUsage usage) = 0;
    virtual void uploadMesh(Mesh& mesh, const MeshData& data) = 0;
    virtual std::shared_ptr<Texture> makeTexture(const Image& image, const TextureSampling& sampling) = 0;
    virtual void uploadTexture(Texture& texture, const Image& image) = 0;
    // Draws the frame; the submitted counts in `stats` are already filled.
    virtual void draw(const RenderFrame& frame, FrameStats& stats) = 0;

    const std::shared_ptr<ResourceTracker>& tracker() const { return tracker_; }
    Log& log() const { return log_; }

private:
    Log& log_;
    std::shared_ptr<ResourceTracker> tracker_;
    QualitySettings quality_;
    FrameStats stats_;
};

}  // namespace ss
