/*
 * Provides a render device that draws nothing: its meshes and textures only pass their description
 * to the base classes, so resource tracking works as usual.
 */
#include "platform/video/NullRenderDevice.h"

namespace ss {

namespace {

class NullMesh final : public Mesh {
public:
    // Takes the counts and bounds from the data; the vertex and index lists themselves are not
    // kept.
    NullMesh(std::shared_ptr<ResourceTracker> tracker, MeshUsage usage, const MeshData& data)
        : Mesh(std::move(tracker), usage, data.vertexCount(), data.indices.size(), data.bounds()) {}
};

class NullTexture final : public Texture {
public:
    NullTexture(std::shared_ptr<ResourceTracker> tracker, const Image& image, const TextureSampling& sampling)
        : Texture(std::move(tracker), image, sampling) {}
};

}  // namespace

NullRenderDevice::NullRenderDevice(Log& log, const glm::ivec2& drawableSize, Frames frames)
    : RenderDevice(log), drawableSize_(drawableSize), frames_(frames) {}

// Meshes are given a shared pointer to the tracker and use it in their destructor, which can run
// after the device is gone.
NullRenderDevice::~NullRenderDevice() { tracker()->close(); }

// Always fails and leaves the caller's image untouched.
ScreenshotResult NullRenderDevice::captureFrame(Image&) {
    return ScreenshotResult::failure("No screenshot in a headless run: the null renderer draws nothing");
}

std::shared_ptr<Mesh> NullRenderDevice::makeMesh(const MeshData& data, MeshUsage usage) {
    return std::make_shared<NullMesh>(tracker(), usage, data);
}

std::shared_ptr<Texture> NullRenderDevice::makeTexture(const Image& image, const TextureSampling& sampling) {
    return std::make_shared<NullTexture>(tracker(), image, sampling);
}

}  // namespace ss
