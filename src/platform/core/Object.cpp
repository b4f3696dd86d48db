/*
 * Gives objects the anchors that references follow, and hands copies the anchors reserved for them
 * while a CloneScope is active. Scopes link through previous_, so they must end in reverse order
 * of creation.
 */
#include "platform/core/Object.h"

namespace ss {

namespace {
// The innermost clone in progress. Single-threaded by design; see CloneScope.
thread_local CloneScope* activeCloneScope = nullptr;
}  // namespace

Object::Object() : anchor_(std::make_shared<ObjectAnchor>()) { anchor_->object = this; }

Object::Object(const Object& original) {
    if (CloneScope* scope = CloneScope::active()) anchor_ = scope->remap(original.anchor_.get());
    // Outside a scope, or for an unreserved original, the copy gets a fresh anchor; sharing the
    // original's would redirect references to the original.
    if (!anchor_) anchor_ = std::make_shared<ObjectAnchor>();
    anchor_->object = this;
}

Object::~Object() { anchor_->object = nullptr; }

CloneScope::CloneScope() : previous_(activeCloneScope) { activeCloneScope = this; }

CloneScope::~CloneScope() { activeCloneScope = previous_; }

void CloneScope::reserve(const Object& original) {
    // emplace keeps an existing entry, so reserving twice leaves the first anchor in place.
    anchors_.emplace(original.anchor().get(), std::make_shared<ObjectAnchor>());
}

std::shared_ptr<ObjectAnchor> CloneScope::remap(const ObjectAnchor* original) const {
    const auto found = anchors_.find(original);
    return found == anchors_.end() ? nullptr : found->second;
}

CloneScope* CloneScope::active() { return activeCloneScope; }

}  // namespace ss
