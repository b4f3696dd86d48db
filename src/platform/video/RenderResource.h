#pragma once

#include <cstdint>
#include <memory>

namespace ss {

class ResourceTracker;

// What every resource living on a render device has: a number unique on that device and the
// device's books, which it keeps informed for as long as it lives (possibly beyond the device).
class RenderResource {
public:
    virtual ~RenderResource() = default;
    RenderResource(const RenderResource&) = delete;
    RenderResource& operator=(const RenderResource&) = delete;

    std::uint32_t id() const { return id_; }
    bool belongsTo(const std::shared_ptr<ResourceTracker>& tracker) const { return tracker_ == tracker; }

protected:
    explicit RenderResource(std::shared_ptr<ResourceTracker> tracker);
    ResourceTracker& tracker() const { return *tracker_; }

private:
    std::shared_ptr<ResourceTracker> tracker_;
    std::uint32_t id_;
};

}  // namespace ss
