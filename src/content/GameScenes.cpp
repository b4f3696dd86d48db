/*
 * Ties scene names to the functions that build the scenes. The names come from the scene classes
 * themselves, so the start scene, the free drive check and the registry agree on the same text.
 */
#include "content/GameScenes.h"

#include "content/cars/CarTemplates.h"
#include "content/demo/PlatformDemoScene.h"
#include "content/garage/GarageScene.h"
#include "content/proving/ProvingGroundScene.h"
#include "content/race/RaceScene.h"
#include "content/world/FreeDriveScene.h"
#include "data/GameData.h"
#include "platform/core/Engine.h"

#include <string>

namespace ss {

std::string_view GameScenes::startScene() { return GarageScene::kName; }

bool GameScenes::isFreeDriveScene(std::string_view name) {
    return name == FreeDriveScene::kName || name == ProvingGroundScene::kName;
}

void GameScenes::registerAll(Engine& engine, const std::shared_ptr<GameData>& data) {
    SceneRegistry& registry = engine.scenes();
    CarTemplates::build(engine, *data);
    // The builder keeps its own shared pointer, so the data is still there when the scene is built
    // after this call has returned.
    registry.add(std::string(GarageScene::kName), [data](Scene& scene) { GarageScene::build(scene, *data); });
    registry.add(std::string(PlatformDemoScene::kName), &PlatformDemoScene::build);
    registry.add(std::string(ProvingGroundScene::kName), &ProvingGroundScene::build);
    RaceScene::registerAll(registry, data);
    registry.add(std::string(FreeDriveScene::kName), [data](Scene& scene) { FreeDriveScene::build(scene, *data); });
}

}  // namespace ss
