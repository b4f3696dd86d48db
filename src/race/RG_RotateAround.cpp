/*
 * Turns pointer events into an orbit around the target. onGUI records presses, drags and releases
 * in the shared drag flags; lateUpdate reads them, changes yaw, pitch and distance, and lets
 * place() write the transform. After a longer drag is released, a repeating operation clears the
 * drag flag a moment later, and the idle turn takes over. awake has to come first, since shared()
 * relies on the service it provides.
 */
#include "race/RG_RotateAround.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <memory>
#include <string>

namespace ss {

void RG_RotateAround::awake() {
    registerOperation(std::string(kCountingOperation), [this] { StartCounting(); });
    // Only the first camera creates the state; later ones find it and share it.
    if (!engine().findService<SharedDrag>()) engine().provide<SharedDrag>(std::make_shared<SharedDrag>());
}

RG_RotateAround::SharedDrag& RG_RotateAround::shared() const { return engine().service<SharedDrag>(); }

// Looks the service up without requiring it, so asking before a camera has woken simply answers
// false.
bool RG_RotateAround::isDrag() const {
    const SharedDrag* drag = engine().findService<const SharedDrag>();
    return drag && drag->isDrag;
}

bool RG_RotateAround::isMousePressed() const {
    const SharedDrag* drag = engine().findService<const SharedDrag>();
    return drag && drag->isMousePressed;
}

void RG_RotateAround::start() {
    shared().isDrag = false;
    const Vec3 angles = transform().eulerAngles();
    x = angles.y;
    // Euler angles read back in 0..360; a camera tilted up a little reads 350 and would be
    // clamped to the top limit, so the pitch is taken as a signed angle.
    y = math::deltaAngle(0.0f, angles.x);
    // Physics must not turn a camera whose rotation is set here.
    if (Rigidbody* body = getComponent<Rigidbody>()) body->setFreezeRotation(true);
    if (target) place();
}

bool RG_RotateAround::twoFingersDown() const {
    const Input& input = engine().input();
    return input.isTouchDevice() && input.touchCount() >= 2;
}

void RG_RotateAround::update() {
    if (twoFingersDown()) shared().isDrag = false;
}

void RG_RotateAround::onGUI() {
    UiSystem* ui = engine().findService<UiSystem>();
    if (!ui) return;
    if (twoFingersDown()) shared().isDrag = false;
    const GuiEvent& event = ui->overlay().currentEvent();
    const Vec3 at{event.position, 0.0f};
    switch (event.type) {
        case GuiEventType::PointerDown:
            mouseDownPosition = at;
            shared().isMousePressed = true;
            break;
        case GuiEventType::PointerDrag:
            // A new movement stops the countdown of an earlier release and restarts its clock, so
            // the drag is not ended halfway.
            cancelInvoke(kCountingOperation);
            counter = 0.0f;
            shared().isDrag = true;
            break;
        case GuiEventType::PointerUp: onPointerUp(at); break;
        case GuiEventType::Repaint: break;
    }
}

void RG_RotateAround::onPointerUp(const Vec3& at) {
    shared().isMousePressed = false;
    mouseUpPosition = at;
    xMouseMoved = std::fabs(mouseUpPosition.x - mouseDownPosition.x);
    yMouseMoved = std::fabs(mouseUpPosition.y - mouseDownPosition.y);
    // The drag lingers only if both axes moved at least 5 pixels: 40 across and 3 down ends it
    // here.
    if (xMouseMoved < kShortMovePixels || yMouseMoved < kShortMovePixels) {
        shared().isDrag = false;
    } else {
        invokeRepeating(std::string(kCountingOperation), kCountingInterval, kCountingInterval);
    }
}

void RG_RotateAround::StartCounting() {
    // Adds frame time per call; with frames of 0.016 s the first call already exceeds 0.01 and
    // ends the drag.
    counter += engine().time().deltaTime();
    if (counter > kDragEndSeconds) shared().isDrag = false;
}

void RG_RotateAround::lateUpdate() {
    if (!target) return;
    const Input& input = engine().input();
    if (input.isTouchDevice() && input.touchCount() == 2) pinch();
    if (shared().isDrag) {
        turnByDrag();
    } else {
        // Scaled by frame time to turn at a steady rate: xSpeed 250 and rotationSpeed 2 give 10
        // degrees a second. Drags need no such factor, as their movement is already per frame.
        x += engine().time().deltaTime() * xSpeed * kMouseTurnFactor * rotationSpeed;
    }
    // Clamped after turning and before placing, so the camera is never placed outside the pitch
    // limits.
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    place();
}

// Fingers moving together move the camera away, apart bring it closer.
void RG_RotateAround::pinch() {
    const Touch& first = engine().input().touches()[0];
    const Touch& second = engine().input().touches()[1];
    // The previous finger gap is rebuilt from this frame's deltas. A gap growing from 100 to 104
    // changes the distance by -2, from 10 to 8.
    const float before = glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
    const float now = glm::distance(first.position, second.position);
    distance = math::clamp(distance + (before - now) * kPinchFactor, distanceMin, distanceMax);
    y = ClampAngle(y, yMinLimit, yMaxLimit);
}

void RG_RotateAround::turnByDrag() {
    const Input& input = engine().input();
    if (input.isTouchDevice()) {
        // The drag flag can outlast the last finger while the countdown runs, and then there is no
        // first touch to read.
        if (input.touchCount() == 0) return;
        const glm::vec2 moved = input.touches()[0].deltaPosition;
        x += moved.x * xSpeed * kTouchTurnFactor;
        y -= moved.y * ySpeed * kTouchTurnFactor;
    } else {
        x += input.getAxis(Input::kMouseX) * xSpeed * kMouseTurnFactor;
        y -= input.getAxis(Input::kMouseY) * ySpeed * kMouseTurnFactor;
    }
}

void RG_RotateAround::place() {
    rotation = math::euler(y, x, 0.0f);
    // Stepping back along the camera's own forward axis keeps the target centred: at zero yaw and
    // pitch and distance 10 it sits at the target's z minus 10. Callers check the target first.
    position = rotation * Vec3(0.0f, 0.0f, -distance) + target->transform().position();
    transform().setPositionAndRotation(position, rotation);
}

// Takes off at most one turn before clamping: 370 becomes 10, while 300 is left alone and ends at
// the upper limit of 80.
float RG_RotateAround::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return math::clamp(angle, min, max);
}

}  // namespace ss
