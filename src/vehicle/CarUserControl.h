#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ss {

class CarController;

// The player's hands on the car: every physics step it feeds the virtual "Horizontal" and
// "Vertical" axes (keyboard and game controller, or the on-screen "Car Input" controls on a
// touch device) into the car's drive model. The race switches it on when the countdown ends and
// off when the player finishes; while it is off the car gets no input from it at all.
class CarUserControl : public Behaviour<CarUserControl> {
public:
    Ref<CarController> m_Car;  // the drive model on the same object, taken at creation

protected:
    void awake() override;
    void fixedUpdate() override;
};

}  // namespace ss
