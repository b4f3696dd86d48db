#pragma once

#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace ss {

// One on-screen driving control (steer left or right, throttle, brake): its press and release
// entries hold the matching control of the input layer down while a finger is on it. A control
// that goes away while held (its object hidden, the scene changed) lets go, so the car does not
// keep accelerating in the next scene.
class OnScreenControl : public Behaviour<OnScreenControl> {
public:
    Input::Control control = Input::Control::Throttle;

    void press();
    void release();
    bool held() const { return held_; }

protected:
    void onDisable() override;

private:
    bool held_ = false;
};

}  // namespace ss
