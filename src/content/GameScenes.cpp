#include "content/GameScenes.h"

#include "content/PlatformDemoScene.h"
#include "data/GameData.h"
#include "platform/core/Engine.h"

#include <string>

namespace ss {

std::string_view GameScenes::startScene() { return PlatformDemoScene::kName; }

void GameScenes::registerAll(Engine& engine, const std::shared_ptr<GameData>& data) {
    SceneRegistry& registry = engine.scenes();
    registry.add(std::string(PlatformDemoScene::kName), &PlatformDemoScene::build);
    (void)data;  // the garage, race and free-drive scenes build from it
}

}  // namespace ss
