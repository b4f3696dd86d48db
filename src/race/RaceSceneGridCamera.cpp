/*
 * Polls the player's car once it exists, and deactivates its own object as soon as that car's
 * hierarchy holds a Camera.
 */
#include "race/RaceSceneGridCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "race/RG_SceneManager.h"

namespace ss {

void RaceSceneGridCamera::lateUpdate() {
    if (!manager || manager->racerInfo.empty() || !manager->racerInfo[0].racer) return;
    if (manager->racerInfo[0].racer->getComponentInChildren<Camera>()) gameObject().setActive(false);
}

}  // namespace ss
