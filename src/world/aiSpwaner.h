#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ss {

// A traffic trigger. When the player's car enters its volume it makes a traffic instance from
// `AiPrefeb` (placed at (1, 0, 0): the template's parts carry their own world placement) that
// lives 19 seconds. Whatever enters, it then shows its children one after another, each for
// 20 seconds; every entry runs its own pass, and passes may overlap.
class aiSpwaner : public Behaviour<aiSpwaner> {
public:
    static constexpr float kInstanceLifetime = 19.0f;
    static constexpr float kGroupSeconds = 20.0f;
    static constexpr Vec3 kSpawnPosition{1.0f, 0.0f, 0.0f};

    Ref<GameObject> AiPrefeb;
    Ref<GameObject> Ai;  // the instance made last

protected:
    void onTriggerEnter(Component& otherCollider) override;

private:
    Routine spawn(bool byPlayer);
    void makeInstance();
};

}  // namespace ss
