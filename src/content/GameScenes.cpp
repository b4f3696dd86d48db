/*
 * Connects scene names to the functions that build them. The shared car templates are built first,
 * because a builder such as FreeDriveScene's looks them up when its scene is loaded.
 */
#include "content/GameScenes.h"

#include "content/CarTemplates.h"
#include "content/FreeDriveScene.h"
#include "content/GarageScene.h"
#include "content/PlatformDemoScene.h"
#include "content/ProvingGroundScene.h"
#include "content/RaceScene.h"
#include "data/GameData.h"
#include "platform/core/Engine.h"

#include <string>

namespace ss {

std::string_view GameScenes::startScene() { return GarageScene::kName; }

void GameScenes::registerAll(Engine& engine, const std::shared_ptr<GameData>& data) {
    SceneRegistry& registry = engine.scenes();
    CarTemplates::build(engine, *data);
    // Registering only stores the builder. The lambda holds its own shared_ptr copy, so the game
    // data is still alive whenever the scene is loaded or restarted.
    registry.add(std::string(GarageScene::kName), [data](Scene& scene) { GarageScene::build(scene, *data); });
    registry.add(std::string(PlatformDemoScene::kName), &PlatformDemoScene::build);
    registry.add(std::string(ProvingGroundScene::kName), &ProvingGroundScene::build);
    RaceScene::registerAll(registry, data);
    registry.add(std::string(FreeDriveScene::kName), [data](Scene& scene) { FreeDriveScene::build(scene, *data); });
}

}  // namespace ss
