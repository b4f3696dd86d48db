#include "world/aiSpwaner.h"

#include "data/SceneTags.h"
#include "platform/core/Engine.h"

namespace ss {

void aiSpwaner::onTriggerEnter(Component& otherCollider) {
    startRoutine(spawn(otherCollider.gameObject().compareTag(SceneTags::kPlayer)));
}

Routine aiSpwaner::spawn(bool byPlayer) {
    if (byPlayer) makeInstance();
    for (std::size_t i = 0; i < transform().childCount(); ++i) {
        const Ref<GameObject> group = transform().child(i).gameObject();
        group->setActive(true);
        co_await WaitForSeconds{kGroupSeconds};
        if (group) group->setActive(false);
    }
}

void aiSpwaner::makeInstance() {
    if (!AiPrefeb) return;
    GameObject& instance = engine().scene().instantiate(*AiPrefeb, kSpawnPosition, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Ai = instance;
    engine().destroy(instance, kInstanceLifetime);
}

}  // namespace ss
