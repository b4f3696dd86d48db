/*
 * Holds the steps that do not depend on the backend: data is checked and completed here, then
 * passed to the virtual make, upload and draw functions. Creating a resource only validates its
 * input, while updating one first checks that it shares this device's tracker. Rendering clears
 * out deferred clean-up, counts what was submitted and lets the backend draw.
 */
#include "platform/video/RenderDevice.h"

#include "platform/video/PngWriter.h"

#include <optional>
#include <stdexcept>

namespace ss {

namespace {

void requireValid(const MeshData& data) {
    if (std::string problem = data.validate(); !problem.empty()) throw std::invalid_argument(problem);
}

void requireImage(const Image& image) {
    if (image.empty()) throw std::invalid_argument("Texture: the image has no pixels");
}

// Runs `use` with `data`, or with a copy that has normals when `data` has none.
template <typename Use>
void withNormals(const MeshData& data, Use use) {
    // A mesh that already has normals is passed through without a copy, and so is one without
    // positions, which has nothing to compute them from. Otherwise the caller's const data stays
    // untouched and the copy lives only until `use` returns.
    if (!data.normals.empty() || data.positions.empty()) {
        use(data);
        return;
    }
    MeshData completed = data;
    completed.recalculateNormals();
    use(completed);
}

}  // namespace

RenderDevice::RenderDevice(Log& log) : log_(log), tracker_(std::make_shared<ResourceTracker>()) {}

RenderDevice::~RenderDevice() = default;

std::shared_ptr<Mesh> RenderDevice::createMesh(const MeshData& data, MeshUsage usage) {
    requireValid(data);
    std::shared_ptr<Mesh> mesh;
    withNormals(data, [&](const MeshData& complete) { mesh = makeMesh(complete, usage); });
    return mesh;
}

void RenderDevice::updateMesh(Mesh& mesh, const MeshData& data) {
    if (!mesh.belongsTo(tracker_)) throw std::invalid_argument("updateMesh: the mesh belongs to another render device");
    requireValid(data);
    // The upload comes before the bookkeeping: if it throws, the mesh still describes its previous
    // contents.
    withNormals(data, [&](const MeshData& complete) {
        uploadMesh(mesh, complete);
        mesh.setContents(complete.vertexCount(), complete.indices.size(), complete.bounds());
    });
}

std::shared_ptr<Texture> RenderDevice::createTexture(const Image& image, const TextureSampling& sampling) {
    requireImage(image);
    return makeTexture(image, sampling);
}

void RenderDevice::updateTexture(Texture& texture, const Image& image) {
    if (!texture.belongsTo(tracker_)) {
        throw std::invalid_argument("updateTexture: the texture belongs to another render device");
    }
    requireImage(image);
    uploadTexture(texture, image);
    texture.setContents(image);
}

void RenderDevice::render(const RenderFrame& frame) {
    // Runs before any drawing, so GPU objects of resources dropped since the last frame are
    // released first.
    tracker_->runDeferredReleases();
    // The frame number is the one figure that outlives the reset; the others start again from zero
    // each frame.
    const std::uint64_t number = stats_.frameNumber + 1;
    stats_ = {};
    stats_.frameNumber = number;
    for (const CameraView& camera : frame.cameras) stats_.cameras += camera.active ? 1 : 0;
    stats_.drawItems = frame.draws.size();
    for (const ParticleBatch& batch : frame.particles) stats_.particles += batch.particles.size();
    stats_.strips = frame.strips.size();
    stats_.overlayQuads = frame.overlay.size();
    // Passed by reference, so what the backend adds shows up in lastFrame().
    draw(frame, stats_);
}

ScreenshotResult RenderDevice::screenshot(const std::filesystem::path& file) {
    Image image;
    if (ScreenshotResult captured = captureFrame(image); !captured) return captured;
    return PngWriter::write(file, image);
}

}  // namespace ss
