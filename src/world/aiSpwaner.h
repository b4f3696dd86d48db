#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "world/VolumeEntries.h"

namespace ss {

// A traffic trigger. When the player's car enters its volume it makes a traffic instance from
// `AiPrefeb` (placed at (1, 0, 0): the template's parts carry their own world placement) that
// lives 19 seconds. Whatever enters, it then shows its children one after another, each for
// 20 seconds; every entry runs its own pass, and passes may overlap.
//
// An entry is a car (or any body) driving in: a car has more than one collider (its body, its
// damage trigger) and each reports its own entry, so the car counts on the first of them, and
// again only once the last has left.
class aiSpwaner : public Behaviour<aiSpwaner> {
public:
    static constexpr float kInstanceLifetime = 19.0f;
    static constexpr float kGroupSeconds = 20.0f;
    static constexpr Vec3 kSpawnPosition{1.0f, 0.0f, 0.0f};

    Ref<GameObject> AiPrefeb;
    Ref<GameObject> Ai;  // the instance made last

protected:
    void onDisable() override;
    void onTriggerEnter(Component& otherCollider) override;
    void onTriggerExit(Component& otherCollider) override;

private:
    Routine spawn(bool byPlayer);
    void makeInstance();
    // The object that stands for the collider's car: its body's, or its own without one.
    static GameObject& carOf(Component& collider);

    VolumeEntries cars_;  // the cars inside, each counted by its colliders
};

}  // namespace ss
