#include "platform/video/Mesh.h"

#include "platform/video/ResourceTracker.h"

namespace ss {

Mesh::Mesh(std::shared_ptr<ResourceTracker> tracker, MeshUsage usage, std::size_t vertexCount,
           std::size_t indexCount, const Bounds& bounds)
    : tracker_(std::move(tracker)),
      id_(tracker_->nextId()),
      usage_(usage),
      vertexCount_(vertexCount),
      indexCount_(indexCount),
      bounds_(bounds) {
    tracker_->meshAdded(vertexCount);
}

Mesh::~Mesh() { tracker_->meshRemoved(vertexCount_); }

void Mesh::setContents(std::size_t vertexCount, std::size_t indexCount, const Bounds& bounds) {
    tracker_->meshResized(vertexCount_, vertexCount);
    vertexCount_ = vertexCount;
    indexCount_ = indexCount;
    bounds_ = bounds;
}

}  // namespace ss
