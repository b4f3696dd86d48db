#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

namespace ss {

class CarController;
class GameObject;

// Brake and reversing lights: while the brake input is held, the reversing lights show when the
// car is reversing and the brake lights otherwise; both go out shortly after it is released.
class brakeLights : public Behaviour<brakeLights> {
public:
    static constexpr float kTurnOffDelay = 0.1f;  // seconds after the brake is released
    static constexpr std::string_view kTurnOffOperation = "TurnOff";

    std::vector<Ref<GameObject>> _colorReverse;
    std::vector<Ref<GameObject>> _colorBrakeOn;
    Ref<CarController> car;

    // Called by name, kTurnOffDelay after the brake is released.
    void TurnOff();

protected:
    void awake() override;
    void update() override;
};

}  // namespace ss
