#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <type_traits>

namespace ss {

// A weak reference to a scene object or component. It reads as empty once the object is
// destroyed, and when the hierarchy holding it is copied from a template, a reference to
// something inside that template points at the copy.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : anchor_(object ? object->anchor() : nullptr) {}
    Ref(T& object) : anchor_(object.anchor()) {}

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : anchor_(other.anchor()) {}

    Ref(const Ref& other) : anchor_(remapped(other.anchor_)) {}
    Ref(Ref&& other) noexcept = default;
    Ref& operator=(const Ref& other) {
        anchor_ = other.anchor_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;

    T* get() const {
        if (!anchor_ || !anchor_->object) return nullptr;
        return static_cast<T*>(anchor_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { anchor_.reset(); }
    const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }

private:
    static std::shared_ptr<ObjectAnchor> remapped(const std::shared_ptr<ObjectAnchor>& anchor) {
        if (CloneScope* scope = CloneScope::active()) {
            if (auto copy = scope->remap(anchor.get())) return copy;
        }
        return anchor;
    }

    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace ss
