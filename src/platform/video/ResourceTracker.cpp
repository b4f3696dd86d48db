/*
 * Keeps the running resource totals and a queue of clean-up work that waits until the device asks
 * for it.
 */
#include "platform/video/ResourceTracker.h"

namespace ss {

void ResourceTracker::added(ResourceKind kind, std::size_t amount) {
    ++number(kind);
    size(kind) += amount;
}

void ResourceTracker::removed(ResourceKind kind, std::size_t amount) {
    --number(kind);
    size(kind) -= amount;
}

// `oldSize` must match what was last reported for the resource, or the total drifts.
void ResourceTracker::resized(ResourceKind kind, std::size_t oldSize, std::size_t newSize) {
    size(kind) = size(kind) - oldSize + newSize;
}

void ResourceTracker::deferRelease(std::function<void()> release) {
    if (!closed_) pending_.push_back(std::move(release));
}

void ResourceTracker::runDeferredReleases() {
    // Swap first: a release must not see its own list change under it.
    running_.swap(pending_);
    // A release that defers another one adds it to pending_, where it waits for the next run.
    for (auto& release : running_) release();
    running_.clear();
}

void ResourceTracker::close() {
    runDeferredReleases();
    closed_ = true;
}

}  // namespace ss
