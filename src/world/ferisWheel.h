#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ss {

// A big wheel turning slowly about its own x axis, 5 degrees per second of game time.
class ferisWheel : public Behaviour<ferisWheel> {
public:
    static constexpr float kDegreesPerSecond = 5.0f;

    Ref<GameObject> wheel;

protected:
    void update() override;
};

}  // namespace ss
