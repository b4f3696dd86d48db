/*
 * Turns mouse and touch input, and presses made by code, into enter, exit, down, drag, up and
 * click calls on scene objects. A screen position is looked up in the hit list of the last drawn
 * frame: topmostAt finds the graphic, and handlerFor climbs from it to an object that takes
 * pointer events. Each Pointer keeps its own pressed and hovered objects between frames, so
 * several can be active at once. hoverOn, pressOn, dragTo and release change that state first and
 * then run the hooks through deliver. A pointer's position has to be current before hooks run,
 * because eventFor copies it.
 */
#include "platform/ui/PointerDispatcher.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace ss {

namespace {

// Corners 0 and 2 are opposite, so their midpoint is the centre even of a rotated rectangle: (100,
// 50) and (300, 90) give (200, 70). Without a RectTransform the result is the screen's origin.
glm::vec2 centreOf(const GameObject& object) {
    const auto* rect = object.getComponent<RectTransform>();
    if (rect == nullptr) return glm::vec2(0.0f);
    const auto corners = rect->worldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// Callers only test the result for null; deliver visits the object's handlers itself.
PointerHandler* enabledHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler != nullptr && handler->isActiveAndEnabled() && !handler->destroyPending()) return handler;
    }
    return nullptr;
}

}  // namespace

void PointerDispatcher::dispatch(const Input& input) {
    dispatchMouse(input);
    dispatchTouches(input);
}

void PointerDispatcher::dispatchMouse(const Input& input) {
    const glm::vec2 position = input.mousePosition();
    const bool down = input.getMouseButtonDown(0);
    const bool up = input.getMouseButtonUp(0);
    const bool held = input.getMouseButton(0);
    // Until the mouse has done something its position means nothing (headless runs never move it).
    mouse_.seen = mouse_.seen || down || up || held || input.mouseDelta() != glm::vec2(0.0f) ||
                  position != glm::vec2(0.0f);
    if (!mouse_.seen) return;

    // With the button no longer held, the release came last, so the full sequence runs on one
    // target and ends in a click. If it is held, the steps below release the old press before
    // starting the new one.
    if (down && up && !held) {  // pressed and released within the frame
        moveTo(mouse_, position);
        GameObject* target = handlerAt(position);
        hoverOn(mouse_, target);
        pressOn(mouse_, target);
        release(mouse_, target);
        return;
    }
    // A held mouse that has not moved sends no drag. The drag comes before the release, so the
    // pressed object has seen the final position by then.
    if (mouse_.held && position != mouse_.position) {
        dragTo(mouse_, position);
    } else {
        moveTo(mouse_, position);
    }
    hoverOn(mouse_, handlerAt(position));
    // The target is looked up again for each step, since the hooks just run may have hidden or
    // disabled objects.
    if (up) release(mouse_, handlerAt(position));
    if (down) pressOn(mouse_, handlerAt(position));
}

void PointerDispatcher::dispatchTouches(const Input& input) {
    // Touches reported this frame set the flag again; pointers left without it are let go and
    // erased at the end.
    for (Pointer& pointer : touches_) pointer.present = false;
    for (const Touch& touch : input.touches()) {
        Pointer& pointer = touchPointer(touch.device, touch.id);
        pointer.present = true;
        const glm::vec2& position = touch.position;
        switch (touch.phase) {
            case Touch::Phase::Began:
                moveTo(pointer, position);
                hoverOn(pointer, handlerAt(position));
                pressOn(pointer, handlerAt(position));
                break;
            case Touch::Phase::Moved:
                if (pointer.held) {
                    dragTo(pointer, position);
                } else {
                    moveTo(pointer, position);
                }
                hoverOn(pointer, handlerAt(position));
                break;
            // No hook runs, but the flag set above keeps the pointer alive.
            case Touch::Phase::Stationary: break;
            case Touch::Phase::Ended:
                if (pointer.held) {
                    dragTo(pointer, position);
                } else {  // touched and lifted within the frame
                    moveTo(pointer, position);
                    hoverOn(pointer, handlerAt(position));
                    pressOn(pointer, handlerAt(position));
                }
                release(pointer, handlerAt(position));
                // Makes the loop below send the exit and drop the pointer in this same frame.
                pointer.present = false;
                break;
        }
    }
    // A finger that is gone leaves what it was on.
    for (Pointer& pointer : touches_) {
        if (pointer.present) continue;
        // With nothing under it, the pressed object gets its up but no click.
        if (pointer.held) release(pointer, nullptr);
        hoverOn(pointer, nullptr);
    }
    std::erase_if(touches_, [](const Pointer& pointer) { return !pointer.present; });
}

// A finger is known by device and finger number together, as two devices may use the same number.
// New ids wrap to 0, never to a negative number, which keeps them apart from the mouse (-1) and
// scripted presses (-2 and below). The reference is good only until touches_ next changes.
PointerDispatcher::Pointer& PointerDispatcher::touchPointer(std::int64_t device, std::int64_t finger) {
    const auto found = std::find_if(touches_.begin(), touches_.end(), [&](const Pointer& pointer) {
        return pointer.device == device && pointer.finger == finger;
    });
    if (found != touches_.end()) return *found;
    Pointer& pointer = touches_.emplace_back();
    pointer.id = nextTouchId_;
    pointer.device = device;
    pointer.finger = finger;
    nextTouchId_ = nextTouchId_ == std::numeric_limits<int>::max() ? 0 : nextTouchId_ + 1;
    return pointer;
}

GameObject* PointerDispatcher::handlerAt(const glm::vec2& screenPosition) const {
    // Only the topmost graphic counts: if neither it nor an ancestor has a handler, the result is
    // null and graphics beneath are not tried.
    GameObject* topmost = topmostAt(screenPosition);
    return topmost ? handlerFor(*topmost) : nullptr;
}

GameObject* PointerDispatcher::topmostAt(const glm::vec2& screenPosition) const {
    for (auto hit = hits_.rbegin(); hit != hits_.rend(); ++hit) {
        GameObject* object = hit->object.get();
        // The list dates from the last drawn frame, so an object may have gone or been hidden
        // since; what lies beneath it is tried next.
        if (object == nullptr || !object->activeInHierarchy()) continue;
        if (hit->rect.contains(hit->fromScreen.apply(screenPosition))) return object;
    }
    return nullptr;
}

GameObject* PointerDispatcher::handlerFor(GameObject& object) {
    for (Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
        if (enabledHandler(node->gameObject()) != nullptr) return &node->gameObject();
    }
    return nullptr;
}

UiRefusal PointerDispatcher::scriptedPress(GameObject& target) {
    for (const Pointer& pointer : scripted_) {
        if (pointer.pressed.get() == &target) return "a press already holding it";
    }
    if (UiRefusal refusal = coverOf(target)) return refusal;
    // Listeners may start scripted presses of their own: the list is touched only at the end.
    Pointer pointer;
    pointer.id = nextScriptedId_;
    // Ids run -2, -3 and so on; starting again at the lowest int avoids overflow.
    nextScriptedId_ = nextScriptedId_ == std::numeric_limits<int>::min() ? PointerEventData::kFirstScripted
                                                                         : nextScriptedId_ - 1;
    moveTo(pointer, centreOf(target));
    hoverOn(pointer, &target);
    pressOn(pointer, &target);
    scripted_.push_back(std::move(pointer));
    return std::nullopt;
}

UiRefusal PointerDispatcher::scriptedRelease(GameObject& object) {
    for (Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
        GameObject* held = &node->gameObject();
        const auto found = std::find_if(scripted_.begin(), scripted_.end(),
                                        [&](const Pointer& pointer) { return pointer.pressed.get() == held; });
        if (found == scripted_.end()) continue;
        Pointer pointer = std::move(*found);
        // Taken off the list before any hook runs, since a hook may change scripted_ and
        // invalidate the iterator.
        scripted_.erase(found);
        release(pointer, handlerAt(pointer.position));
        hoverOn(pointer, nullptr);
        return std::nullopt;
    }
    return "no press holding it";
}

UiRefusal PointerDispatcher::coverOf(GameObject& target) const {
    const glm::vec2 centre = centreOf(target);
    // Handlers are compared, not graphics, so a label inside a button does not count as covering
    // it.
    if (handlerAt(centre) == &target) return std::nullopt;
    const GameObject* cover = topmostAt(centre);
    if (cover == nullptr) return "nothing drawn where a press on it would land";
    return fmt::format("it under \"{}\", which takes a press on it", cover->name());
}

void PointerDispatcher::forgetScene() {
    hits_.clear();
    // No exit or up is sent. The held flag stays, so a finger still down goes on dragging with no
    // target, which deliver ignores.
    const auto forget = [](Pointer& pointer) {
        pointer.pressed.reset();
        pointer.hovered.reset();
    };
    forget(mouse_);
    for (Pointer& pointer : touches_) forget(pointer);
    scripted_.clear();
}

void PointerDispatcher::moveTo(Pointer& pointer, const glm::vec2& position) { pointer.position = position; }

void PointerDispatcher::hoverOn(Pointer& pointer, GameObject* target) {
    GameObject* previous = pointer.hovered.get();
    // Lets callers run this every frame: hooks fire only on a change, exit before enter.
    if (previous == target) return;
    pointer.hovered = Ref<GameObject>(target);
    deliver(previous, eventFor(pointer), &PointerHandler::onPointerExit);
    deliver(target, eventFor(pointer), &PointerHandler::onPointerEnter);
}

void PointerDispatcher::pressOn(Pointer& pointer, GameObject* target) {
    pointer.held = true;
    pointer.pressPosition = pointer.position;
    pointer.pressed = Ref<GameObject>(target);
    deliver(target, eventFor(pointer), &PointerHandler::onPointerDown);
}

void PointerDispatcher::dragTo(Pointer& pointer, const glm::vec2& position) {
    // Measured before the position is overwritten: from (100, 40) to (112, 37) gives (12, -3).
    const glm::vec2 delta = position - pointer.position;
    pointer.position = position;
    deliver(pointer.pressed.get(), eventFor(pointer, delta), &PointerHandler::onDrag);
}

void PointerDispatcher::release(Pointer& pointer, GameObject* over) {
    pointer.held = false;
    GameObject* target = pointer.pressed.get();
    // Cleared before the hooks run, so they find the press already over; the local target serves
    // both up and click.
    pointer.pressed.reset();
    const PointerEventData event = eventFor(pointer);
    deliver(target, event, &PointerHandler::onPointerUp);
    if (target != nullptr && target == over) deliver(target, event, &PointerHandler::onPointerClick);
}

PointerEventData PointerDispatcher::eventFor(const Pointer& pointer, const glm::vec2& delta) {
    return PointerEventData{pointer.id, pointer.position, pointer.pressPosition, delta};
}

void PointerDispatcher::deliver(GameObject* target, const PointerEventData& event, Hook hook) {
    if (target == nullptr) return;
    // By index: a handler may add components to its object.
    const auto& components = target->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* handler = dynamic_cast<PointerHandler*>(components[i].get());
        // Checked just before each call, so a handler disabled by an earlier one's hook is
        // skipped.
        if (handler != nullptr && handler->isActiveAndEnabled() && !handler->destroyPending()) (handler->*hook)(event);
    }
}

}  // namespace ss
