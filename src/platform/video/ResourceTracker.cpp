#include "platform/video/ResourceTracker.h"

namespace ss {

void ResourceTracker::meshAdded(std::size_t vertices) {
    ++counts_.meshes;
    counts_.meshVertices += vertices;
}

void ResourceTracker::meshRemoved(std::size_t vertices) {
    --counts_.meshes;
    counts_.meshVertices -= vertices;
}

void ResourceTracker::meshResized(std::size_t oldVertices, std::size_t newVertices) {
    counts_.meshVertices = counts_.meshVertices - oldVertices + newVertices;
}

void ResourceTracker::textureAdded(std::size_t bytes) {
    ++counts_.textures;
    counts_.textureBytes += bytes;
}

void ResourceTracker::textureRemoved(std::size_t bytes) {
    --counts_.textures;
    counts_.textureBytes -= bytes;
}

void ResourceTracker::textureResized(std::size_t oldBytes, std::size_t newBytes) {
    counts_.textureBytes = counts_.textureBytes - oldBytes + newBytes;
}

void ResourceTracker::deferRelease(std::function<void()> release) {
    if (!closed_) pending_.push_back(std::move(release));
}

void ResourceTracker::runDeferredReleases() {
    // Swap first: a release must not see its own list change under it.
    running_.swap(pending_);
    for (auto& release : running_) release();
    running_.clear();
}

void ResourceTracker::close() {
    runDeferredReleases();
    closed_ = true;
}

}  // namespace ss
