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

enum class ResourceKind {
    Mesh,     // sized in vertices
    Texture,  // sized in bytes
};

// Shared by a render device and every resource it made. Resources can outlive their device (a
// component may still hold a mesh at shut-down), so a resource never calls the device directly:
// it reports here, and hands over its GPU clean-up, which the device runs at the start of the next
// frame while its context is current. Once the device has closed the tracker, clean-up is dropped
// because the context and everything in it are gone.
class ResourceTracker {
public:
    std::uint32_t nextId() { return ++lastId_; }

    void added(ResourceKind kind, std::size_t size);
    void removed(ResourceKind kind, std::size_t size);
    void resized(ResourceKind kind, std::size_t oldSize, std::size_t newSize);
    const ResourceCounts& counts() const { return counts_; }

    void deferRelease(std::function<void()> release);
    void runDeferredReleases();
    void close();

private:
    std::size_t& number(ResourceKind kind) { return kind == ResourceKind::Mesh ? counts_.meshes : counts_.textures; }
    std::size_t& size(ResourceKind kind) {
        return kind == ResourceKind::Mesh ? counts_.meshVertices : counts_.textureBytes;
    }

    std::uint32_t lastId_ = 0;
    ResourceCounts counts_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    bool closed_ = false;
};

}  // namespace ss
