#pragma once

#include "platform/video/RenderDevice.h"

namespace ss {

// The headless backend: takes every resource and frame, draws nothing, keeps the books. Nobody
// sees its frames, so the scene renderer hands it no scene unless it is made to take them (tests
// that look at what a frame holds).
class NullRenderDevice final : public RenderDevice {
public:
    enum class Frames { Unseen, Inspected };

    explicit NullRenderDevice(Log& log, const glm::ivec2& drawableSize = {1280, 720}, Frames frames = Frames::Unseen);
    ~NullRenderDevice() override;

    std::string_view backendName() const override { return "Null"; }
    glm::ivec2 drawableSize() const override { return drawableSize_; }
    // Stands in for a window resize in headless runs.
    void setDrawableSize(const glm::ivec2& size) { drawableSize_ = size; }
    bool showsFrames() const override { return frames_ == Frames::Inspected; }

    ScreenshotResult captureFrame(Image& out) override;

private:
    std::shared_ptr<Mesh> makeMesh(const MeshData& data, MeshUsage usage) override;
    void uploadMesh(Mesh&, const MeshData&) override {}
    std::shared_ptr<Texture> makeTexture(const Image& image, const TextureSampling& sampling) override;
    void uploadTexture(Texture&, const Image&) override {}
    void draw(const RenderFrame&, FrameStats&) override {}

    glm::ivec2 drawableSize_;
    Frames frames_;
};

}  // namespace ss
