#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace ss {

// Live GPU resources of one render device.
struct ResourceCounts {
    std::size_t meshes = 0;
    std::size_t textures = 0;
    std::size_t meshVertices = 0;
    std::size_t textureBytes = 0;

    bool operator==(const ResourceCounts&) const = default;
};

// Shared by a render device and every resource it made. Resources can outlive their device (a
// component may still hold a mesh at shut-down), so a resource never calls the device directly:
// it reports here, and hands over its GPU clean-up, which the device runs at the start of the next
// frame while its context is current. Once the device has closed the tracker, clean-up is dropped
// because the context and everything in it are gone.
class ResourceTracker {
public:
    std::uint32_t nextId() { return ++lastId_; }

    void meshAdded(std::size_t vertices);
    void meshRemoved(std::size_t vertices);
    void meshResized(std::size_t oldVertices, std::size_t newVertices);
    void textureAdded(std::size_t bytes);
    void textureRemoved(std::size_t bytes);
    void textureResized(std::size_t oldBytes, std::size_t newBytes);
    const ResourceCounts& counts() const { return counts_; }

    void deferRelease(std::function<void()> release);
    void runDeferredReleases();
    void close();

private:
    std::uint32_t lastId_ = 0;
    ResourceCounts counts_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    bool closed_ = false;
};

}  // namespace ss
