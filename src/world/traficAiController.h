#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ss {

class SplineInterpolator;

// Spins a traffic car's four wheel meshes about their own x axis at a fixed 200 degrees per
// second of game time: the car moves by its path, not by its wheels, so their speed is only a
// look. A car whose path runs slower than its own timing (it waits behind another car) turns
// its wheels at that share of the speed, so a waiting car's wheels stand still.
class traficAiController : public Behaviour<traficAiController> {
public:
    static constexpr float kDegreesPerSecond = 200.0f;

    Ref<GameObject> wheelFr;
    Ref<GameObject> wheelFl;
    Ref<GameObject> wheelRr;
    Ref<GameObject> wheelRl;

protected:
    void start() override;
    void update() override;

private:
    Ref<SplineInterpolator> path_;
};

}  // namespace ss
