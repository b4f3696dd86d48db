#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ss {

// Drags its object straight towards `target`, at most 0.03 units a frame, stopping exactly on
// it. The step is per frame, not per second: 1.8 units per second at 60 frames per second.
class carFollowCube : public Behaviour<carFollowCube> {
public:
    static constexpr float kStepPerFrame = 0.03f;

    Ref<GameObject> target;

protected:
    void update() override;
};

}  // namespace ss
