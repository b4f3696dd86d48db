#pragma once

#include "platform/video/Bounds.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ss {

class ResourceTracker;

enum class MeshUsage {
    Static,   // uploaded once (props, track, cars)
    Dynamic,  // replaced often through RenderDevice::updateMesh
};

// A mesh living on a render device; made by RenderDevice::createMesh and shared by the renderers
// that draw it. Freed when the last holder lets go.
class Mesh {
public:
    virtual ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::uint32_t id() const { return id_; }
    MeshUsage usage() const { return usage_; }
    std::size_t vertexCount() const { return vertexCount_; }
    std::size_t indexCount() const { return indexCount_; }
    const Bounds& bounds() const { return bounds_; }

protected:
    Mesh(std::shared_ptr<ResourceTracker> tracker, MeshUsage usage, std::size_t vertexCount,
         std::size_t indexCount, const Bounds& bounds);
    ResourceTracker& tracker() { return *tracker_; }

private:
    friend class RenderDevice;  // records new contents after an update
    void setContents(std::size_t vertexCount, std::size_t indexCount, const Bounds& bounds);

    std::shared_ptr<ResourceTracker> tracker_;
    std::uint32_t id_;
    MeshUsage usage_;
    std::size_t vertexCount_;
    std::size_t indexCount_;
    Bounds bounds_;
};

}  // namespace ss
