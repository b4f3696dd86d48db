#pragma once

#include "platform/video/Bounds.h"
#include "platform/video/RenderResource.h"

#include <cstddef>

namespace ss {

enum class MeshUsage {
    Static,   // uploaded once (props, track, cars)
    Dynamic,  // replaced often through RenderDevice::updateMesh
};

// A mesh living on a render device; made by RenderDevice::createMesh and shared by the renderers
// that draw it. Freed when the last holder lets go.
class Mesh : public RenderResource {
public:
    ~Mesh() override;

    MeshUsage usage() const { return usage_; }
    std::size_t vertexCount() const { return vertexCount_; }
    std::size_t indexCount() const { return indexCount_; }
    const Bounds& bounds() const { return bounds_; }

protected:
    Mesh(std::shared_ptr<ResourceTracker> tracker, MeshUsage usage, std::size_t vertexCount, std::size_t indexCount,
         const Bounds& bounds);

private:
    friend class RenderDevice;  // records new contents after an update
    void setContents(std::size_t vertexCount, std::size_t indexCount, const Bounds& bounds);

    MeshUsage usage_;
    std::size_t vertexCount_;
    std::size_t indexCount_;
    Bounds bounds_;
};

}  // namespace ss
