#include "race/RG_Waypoint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "race/RG_SceneManager.h"

namespace ss {

void RG_Waypoint::start() {
    const Transform* parent = transform().parent();
    sceneManager = parent ? parent->gameObject().getComponent<RG_SceneManager>() : nullptr;
    if (!sceneManager) {
        engine().log().warning("waypoint '{}' has no race manager on its parent object; it reports nothing",
                               gameObject().name());
    }
}

void RG_Waypoint::onTriggerEnter(Component& otherCollider) {
    if (!sceneManager) return;
    // The car's root object bears the racer's name, wherever on the car the collider sits (the
    // body's collider may be on the root itself).
    const std::string& carName = otherCollider.transform().root().gameObject().name();
    // Every racer of that name is told; names are expected to differ.
    for (int racer = 0; racer < sceneManager->racerCount(); ++racer) {
        if (sceneManager->expectedRacerName(racer) == carName) sceneManager->ChangeTarget(racer, waypointNumber);
    }
}

}  // namespace ss
