#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ss {

// Spins a traffic car's four wheel meshes about their own x axis at a fixed 200 degrees per
// second of game time: the car moves by its path, not by its wheels, so their speed is only a
// look.
class traficAiController : public Behaviour<traficAiController> {
public:
    static constexpr float kDegreesPerSecond = 200.0f;

    Ref<GameObject> wheelFr;
    Ref<GameObject> wheelFl;
    Ref<GameObject> wheelRr;
    Ref<GameObject> wheelRl;

protected:
    void update() override;
};

}  // namespace ss
