#pragma once

#include "platform/core/Component.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ss {

// The components of one kind that are live (awake, enabled, on an active object), in the order
// they were made. A system keeps one for the components it works on, filled by the components
// themselves as they become live and stop being live (Component::joinSystems / leaveSystems), so
// that a frame visits what runs and never sweeps the scene for it. Adding and removing cost a
// search and a move of the pointers after it; visiting allocates nothing.
template <typename T>
class LiveSet {
public:
    // No effect when it is there already.
    void add(T& member) {
        const auto at = position(member);
        if (at == members_.end() || *at != &member) members_.insert(at, &member);
    }
    // No effect when it is not there.
    void remove(T& member) {
        const auto at = position(member);
        if (at != members_.end() && *at == &member) members_.erase(at);
    }
    void clear() { members_.clear(); }

    // Calls visit(T&) for every member in creation order; visit must neither add nor remove members.
    template <typename Visit>
    void forEach(Visit&& visit) {
        visited_ += members_.size();
        for (T* member : members_) visit(*member);
    }
    // The member made first, or null.
    T* first() const { return members_.empty() ? nullptr : members_.front(); }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

    // Members visited by forEach since the set was made: the work a frame did, for tests.
    std::uint64_t visited() const { return visited_; }

private:
    typename std::vector<T*>::iterator position(const T& member) {
        return std::lower_bound(members_.begin(), members_.end(), member.creationSerial(),
                                [](const T* held, std::uint64_t serial) { return held->creationSerial() < serial; });
    }

    std::vector<T*> members_;  // by creation serial
    std::uint64_t visited_ = 0;
};

}  // namespace ss
