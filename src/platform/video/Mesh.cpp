/*
 * Keeps a mesh's counts and bounds, and reports its vertex count to the resource tracker when it
 * is made, changed and destroyed.
 */
#include "platform/video/Mesh.h"

#include "platform/video/ResourceTracker.h"

namespace ss {

Mesh::Mesh(std::shared_ptr<ResourceTracker> tracker, MeshUsage usage, std::size_t vertexCount, std::size_t indexCount,
           const Bounds& bounds)
    : RenderResource(std::move(tracker)),
      usage_(usage),
      vertexCount_(vertexCount),
      indexCount_(indexCount),
      bounds_(bounds) {
    // Needs this-> because the constructor parameter, already moved from, hides the method of the
    // same name.
    this->tracker().added(ResourceKind::Mesh, vertexCount);
}

Mesh::~Mesh() { tracker().removed(ResourceKind::Mesh, vertexCount_); }

void Mesh::setContents(std::size_t vertexCount, std::size_t indexCount, const Bounds& bounds) {
    // Comes before the assignments, because the tracker needs the old count as well.
    tracker().resized(ResourceKind::Mesh, vertexCount_, vertexCount);
    vertexCount_ = vertexCount;
    indexCount_ = indexCount;
    bounds_ = bounds;
}

}  // namespace ss
