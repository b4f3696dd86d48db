#pragma once

#include "platform/core/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ss {

// A list of listeners that a widget calls when something happens to it (a click, a new slider
// value). Listeners bound to a component through a Ref follow template copies: the copy of a
// button calls the copy of its target, and a listener whose target was destroyed stays silent.
//
// Invoking is safe against listeners that change the list: listeners added during an invoke
// run from the next one on, and removeAllListeners() stops the rest of the current one.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    // Copies each listener, so that references captured in it are remapped when the copy is
    // part of a template being instantiated.
    Event(const Event& other) { copyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            listeners_.clear();
            copyFrom(other);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void addListener(Callback callback) {
        if (callback) listeners_.push_back(std::make_shared<const Callback>(std::move(callback)));
    }
    // Calls `method` on the target with the event's arguments while the target exists.
    template <typename T>
    void addListener(Ref<T> target, void (std::type_identity_t<T>::*method)(Args...)) {
        addListener([target, method](Args... args) {
            if (T* object = target.get()) (object->*method)(args...);
        });
    }
    template <typename T>
    void addListener(T& target, void (std::type_identity_t<T>::*method)(Args...)) {
        addListener(Ref<T>(target), method);
    }
    // Calls an operation without arguments, whatever the event carries (a button operation bound
    // to a slider's change, a car's nitro switch bound to a press).
    template <typename T>
    void addListener(Ref<T> target, void (std::type_identity_t<T>::*method)()) requires(sizeof...(Args) > 0) {
        addListener([target, method](Args...) {
            if (T* object = target.get()) (object->*method)();
        });
    }
    template <typename T>
    void addListener(T& target, void (std::type_identity_t<T>::*method)()) requires(sizeof...(Args) > 0) {
        addListener(Ref<T>(target), method);
    }
    void addListener(std::function<void()> callback) requires(sizeof...(Args) > 0) {
        if (callback) addListener([callback = std::move(callback)](Args...) { callback(); });
    }

    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
            // Held here so that a listener clearing the list does not end its own call.
            const std::shared_ptr<const Callback> listener = listeners_[i];
            (*listener)(args...);
        }
    }

private:
    void copyFrom(const Event& other) {
        listeners_.reserve(other.listeners_.size());
        for (const auto& listener : other.listeners_) listeners_.push_back(std::make_shared<const Callback>(*listener));
    }

    std::vector<std::shared_ptr<const Callback>> listeners_;
};

}  // namespace ss
