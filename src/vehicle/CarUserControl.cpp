#include "vehicle/CarUserControl.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "vehicle/CarController.h"

namespace ss {

void CarUserControl::awake() { m_Car = getComponent<CarController>(); }

// The vertical axis goes in as throttle and as foot brake alike: the drive model keeps only its
// positive part as throttle and its negative part as brake or reverse. No handbrake.
void CarUserControl::fixedUpdate() {
    if (!m_Car) return;
    const Input& input = engine().input();
    const float steering = input.getAxis(Input::kHorizontal);
    const float vertical = input.getAxis(Input::kVertical);
    m_Car->Move(steering, vertical, vertical, 0.0f);
}

}  // namespace ss
