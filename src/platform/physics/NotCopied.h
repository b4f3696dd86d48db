#pragma once

#include <utility>

namespace ss {

// A member that a copy of its owner does not take over: the copy starts from a fresh default
// value. Components hold their simulation state this way, so that a copy made from a template
// (or from a live object) never shares Bullet objects or world registrations with the original.
template <typename T>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(const NotCopied& /*original*/) {}
    NotCopied& operator=(const NotCopied& /*original*/) { return *this; }

    T& get() { return value_; }
    const T& get() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }

private:
    T value_{};
};

}  // namespace ss
