#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/HitTarget.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiRefusal.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace ss {

class GameObject;
class Input;
class PointerHandler;

// Takes the frame's mouse and touches to the widgets: each pointer presses the topmost raycast
// graphic's handler, drags what it pressed while held, clicks it when released over it, and
// enters and leaves what it is over. Several fingers work at once (steering and throttle).
// Scripted presses are pointers of their own, one for each object held.
class PointerDispatcher {
public:
    // The raycast graphics of the last frame drawn, in drawing order; the canvas pass fills it.
    std::vector<HitTarget>& hitTargets() { return hits_; }
    const std::vector<HitTarget>& hitTargets() const { return hits_; }

    void dispatch(const Input& input);

    // The object a press at `screenPosition` reaches, or null.
    GameObject* handlerAt(const glm::vec2& screenPosition) const;
    // The topmost raycast graphic's object at `screenPosition`, handler or not, or null.
    GameObject* topmostAt(const glm::vec2& screenPosition) const;
    // The first object from `object` up the hierarchy with a pointer handler that is on.
    static GameObject* handlerFor(GameObject& object);

    // A scripted press at the centre of `target` (a handler object), refused unless a press there
    // reaches it, as a player's would (nothing covers it); and the release of the scripted press
    // holding `object` or the nearest object above it (shown or not by now), over what is there.
    UiRefusal scriptedPress(GameObject& target);
    // Nothing when a press at the centre of `target` (a handler object) reaches it, else what is
    // in the way.
    UiRefusal coverOf(GameObject& target) const;
    UiRefusal scriptedRelease(GameObject& object);

    // The scene is going: forget what the pointers were on.
    void forgetScene();

private:
    struct Pointer {
        int id = PointerEventData::kMouse;
        std::int64_t device = 0;
        std::int64_t finger = 0;
        bool held = false;
        bool seen = false;     // the mouse: it has been somewhere
        bool present = false;  // a finger: still on the screen this frame
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Ref<GameObject> pressed;
        Ref<GameObject> hovered;
    };
    using Hook = void (PointerHandler::*)(const PointerEventData&);

    void dispatchMouse(const Input& input);
    void dispatchTouches(const Input& input);
    Pointer& touchPointer(std::int64_t device, std::int64_t finger);
    void hoverOn(Pointer& pointer, GameObject* target);
    void pressOn(Pointer& pointer, GameObject* target);
    void dragTo(Pointer& pointer, const glm::vec2& position);
    void release(Pointer& pointer, GameObject* over);
    void moveTo(Pointer& pointer, const glm::vec2& position);
    static PointerEventData eventFor(const Pointer& pointer, const glm::vec2& delta = glm::vec2(0.0f));
    static void deliver(GameObject* target, const PointerEventData& event, Hook hook);

    std::vector<HitTarget> hits_;
    Pointer mouse_;
    std::vector<Pointer> touches_;
    std::vector<Pointer> scripted_;
    int nextTouchId_ = 0;
    int nextScriptedId_ = PointerEventData::kFirstScripted;
};

}  // namespace ss
