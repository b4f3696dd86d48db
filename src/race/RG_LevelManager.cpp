/*
 * Applies the stored game mode to the scene once, at start, so a mode stored later has no effect
 * on a running scene. The garage operation is registered by name in awake and works independently
 * of the mode.
 */
#include "race/RG_LevelManager.h"

#include "data/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "race/RG_SceneManager.h"

#include <string>

namespace ss {

namespace {
// Empty references are skipped, so a scene may leave out objects it does not have.
void setShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void RG_LevelManager::awake() {
    registerOperation(std::string(kGarageOperation), [this] { LoadGarageButton(); });
}

void RG_LevelManager::LoadGarageButton() {
    engine().time().setTimeScale(1.0f);  // a pause must not follow the player into the garage
    engine().loadScene(RG_SceneManager::kGarageSceneName);
}

void RG_LevelManager::start() {
    gameMode = engine().store().getString(prefs_keys::gameMode());
    if (gameMode == prefs_values::singlePlayer) {
        setShown(openWorldManager, true);
    } else {
        setShown(pauseText, false);
        setShown(restartButton, false);
    }
    for (const Ref<GameObject>& marker : spawnPointMesh) setShown(marker, false);
}

}  // namespace ss
