#pragma once

#include "platform/core/Component.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ss {

// The components of one kind that are live (awake, enabled, on an active object), in the order
// they were made. A system keeps one for the components it works on, filled by the components
// themselves as they become live and stop being live (Component::joinSystems / leaveSystems), and
// the scene keeps one for each frame phase, so that a frame visits what runs and never sweeps the
// scene for it. Adding and removing cost a search and a move of the pointers after it; visiting
// allocates nothing.
template <typename T>
class LiveSet {
public:
    // No effect when it is there already.
    void add(T& member) {
        const auto at = position(member.creationSerial());
        if (at != members_.end() && *at == &member) return;
        members_.insert(at, &member);
        ++changes_;
    }
    // No effect when it is not there.
    void remove(T& member) {
        const auto at = position(member.creationSerial());
        if (at == members_.end() || *at != &member) return;
        members_.erase(at);
        ++changes_;
    }
    void clear() { members_.clear(); }

    // Calls visit(T&) for every member in creation order; visit must neither add nor remove members.
    template <typename Visit>
    void forEach(Visit&& visit) {
        visited_ += members_.size();
        for (T* member : members_) visit(*member);
    }
    // Calls visit(T&) for the members made up to creation serial `newest`, in order. visit may add
    // and remove members: one is visited when it is a member at its turn.
    template <typename Visit>
    void forEachUpTo(std::uint64_t newest, Visit&& visit) {
        std::size_t i = 0;
        while (i < members_.size()) {
            T& member = *members_[i];
            const std::uint64_t serial = member.creationSerial();
            if (serial > newest) break;
            const std::uint64_t changesBefore = changes_;
            ++visited_;
            visit(member);
            i = changes_ == changesBefore ? i + 1 : static_cast<std::size_t>(position(serial + 1) - members_.begin());
        }
    }
    // The member made first, or null.
    T* first() const { return members_.empty() ? nullptr : members_.front(); }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

    // Members visited since the set was made: the work frames did, for tests.
    std::uint64_t visited() const { return visited_; }

private:
    typename std::vector<T*>::iterator position(std::uint64_t serial) {
        return std::lower_bound(members_.begin(), members_.end(), serial,
                                [](const T* held, std::uint64_t wanted) { return held->creationSerial() < wanted; });
    }

    std::vector<T*> members_;  // by creation serial
    std::uint64_t changes_ = 0;
    std::uint64_t visited_ = 0;
};

}  // namespace ss
