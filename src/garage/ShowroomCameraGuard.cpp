/*
 * Switches the orbit camera off when a press begins over a UI object and on again once the pointer
 * is up. holding_ carries the press from frame to frame, so the camera is touched only at its two
 * ends.
 */
#include "garage/ShowroomCameraGuard.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace ss {

bool ShowroomCameraGuard::pressStarted(glm::vec2& at) const {
    const Input& input = engine().input();
    for (const Touch& touch : input.touches()) {
        if (touch.phase == Touch::Phase::Began) {
            at = touch.position;
            return true;
        }
    }
    if (input.getMouseButtonDown(0)) {
        at = input.mousePosition();
        return true;
    }
    return false;
}

bool ShowroomCameraGuard::pointerHeld() const {
    const Input& input = engine().input();
    // The mouse's release frame still counts as held, which puts off switching the orbit on by a
    // frame.
    return input.touchCount() > 0 || input.getMouseButton(0) || input.getMouseButtonUp(0);
}

void ShowroomCameraGuard::update() {
    RG_RotateAround* camera = orbit.get();
    UiSystem* ui = engine().findService<UiSystem>();
    if (camera == nullptr || ui == nullptr) return;
    glm::vec2 at{0.0f};
    // The order matters: `at` holds a position only once pressStarted has returned true.
    if (!holding_ && pressStarted(at) && ui->objectAt(at) != nullptr) {
        holding_ = true;
        camera->setEnabled(false);
    } else if (holding_ && !pointerHeld()) {
        // The frame after the release: the orbit never sees this press's end.
        holding_ = false;
        camera->setEnabled(true);
    }
}

}  // namespace ss
