/*
 * Turns a car's first collider entering the volume into one timed pass over the child groups, with
 * a new traffic instance first if the player's tag is on that collider's object. Entry and exit
 * must resolve a collider to the same car for the counts to balance.
 */
#include "world/aiSpwaner.h"

#include "data/SceneTags.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace ss {

// A volume switched off hears of no exit from the cars inside it.
void aiSpwaner::onDisable() { cars_.clear(); }

void aiSpwaner::onTriggerEnter(Component& otherCollider) {
    if (!cars_.enter(carOf(otherCollider))) return;
    startRoutine(spawn(otherCollider.gameObject().compareTag(SceneTags::kPlayer)));
}

void aiSpwaner::onTriggerExit(Component& otherCollider) { cars_.exit(carOf(otherCollider)); }

GameObject& aiSpwaner::carOf(Component& collider) {
    if (Rigidbody* body = collider.gameObject().getComponentInParent<Rigidbody>()) return body->gameObject();
    return collider.gameObject();
}

Routine aiSpwaner::spawn(bool byPlayer) {
    if (byPlayer) makeInstance();
    for (std::size_t i = 0; i < transform().childCount(); ++i) {
        const Ref<GameObject> group = transform().child(i).gameObject();
        group->setActive(true);
        co_await WaitForSeconds{kGroupSeconds};
        // The group may have been destroyed during the wait, so the reference is tested again.
        if (group) group->setActive(false);
    }
}

void aiSpwaner::makeInstance() {
    if (!AiPrefeb) return;
    GameObject& instance = engine().scene().instantiate(*AiPrefeb, kSpawnPosition, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Only the reference is replaced; an earlier instance lives on until its own timed
    // destruction.
    Ai = instance;
    engine().destroy(instance, kInstanceLifetime);
}

}  // namespace ss
