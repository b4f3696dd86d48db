/*
 * Ties a resource to its device's tracker, which must not be null.
 */
#include "platform/video/RenderResource.h"

#include "platform/video/ResourceTracker.h"

namespace ss {

// tracker_ is declared before id_, so it is already set when the number is drawn from it.
RenderResource::RenderResource(std::shared_ptr<ResourceTracker> tracker)
    : tracker_(std::move(tracker)), id_(tracker_->nextId()) {}

}  // namespace ss
