#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace ss {

// A wind turbine's rotor turning about its own z axis at 60 degrees per second, and a traffic
// light blinking with a period of one second: first switched 1 second after start, then every
// half second.
class movingThings : public Behaviour<movingThings> {
public:
    static constexpr std::string_view kFlashOperation = "FlashLabel";
    static constexpr float kFirstFlashDelay = 1.0f;
    static constexpr float kFlashInterval = 0.5f;
    static constexpr float kTurbineDegreesPerSecond = 60.0f;

    Ref<GameObject> turbin;
    Ref<GameObject> trfficLight;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void FlashLabel();
};

}  // namespace ss
