/*
 * Runs the race manager's own waypoint calculation once with configure mode forced on, then works
 * out what changed by comparing the manager's children before and after. Without a manager the
 * report comes back with managerFound false and zero counts, and nothing in the scene is changed.
 */
#include "race/WaypointSetupTool.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "race/RG_SceneManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ss {

WaypointSetupTool::Report WaypointSetupTool::run(Scene& scene) {
    Report report;
    GameObject* holder = scene.findIncludingInactive(RG_SceneManager::kObjectName);
    RG_SceneManager* manager = holder ? holder->getComponent<RG_SceneManager>() : nullptr;
    if (!manager) return report;
    report.managerFound = true;
    // This has to be a copy: CalculateWaypoints may change the live child list, and both counts
    // below need the earlier state.
    const std::vector<Transform*> childrenBefore = holder->transform().children();
    const auto wasChild = [&](const Transform* node) {
        return std::find(childrenBefore.begin(), childrenBefore.end(), node) != childrenBefore.end();
    };

    const RG_SceneManager::Switch mode = manager->configureMode;
    manager->configureMode = RG_SceneManager::Switch::On;
    manager->CalculateWaypoints();
    manager->configureMode = mode;

    for (const Ref<GameObject>& waypoint : manager->Waypoints) {
        if (!waypoint) continue;
        ++report.waypoints;
        // A waypoint that was not under the manager before counts as created: three kept and two
        // new ones give waypoints 5 and created 2.
        if (!wasChild(&waypoint->transform())) ++report.created;
    }
    const std::vector<Transform*>& childrenAfter = holder->transform().children();
    // The old pointers are only compared, not followed, as a removed child may no longer exist.
    for (const Transform* child : childrenBefore) {
        if (std::find(childrenAfter.begin(), childrenAfter.end(), child) == childrenAfter.end()) ++report.removed;
    }
    return report;
}

void WaypointSetupTool::provideTemplate(Engine& engine, GameObject& waypointTemplate) {
    // Not owned: the template library keeps the object for the whole run.
    engine.resources().add<GameObject>(std::string(RG_SceneManager::kWaypointTemplateName),
                                       std::shared_ptr<GameObject>(&waypointTemplate, [](GameObject*) {}));
}

}  // namespace ss
