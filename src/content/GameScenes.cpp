#include "content/GameScenes.h"

#include "content/PlatformDemoScene.h"
#include "platform/core/SceneRegistry.h"

#include <string>

namespace ss {

std::string_view GameScenes::startScene() { return PlatformDemoScene::kName; }

void GameScenes::registerAll(SceneRegistry& registry) {
    registry.add(std::string(PlatformDemoScene::kName), &PlatformDemoScene::build);
}

}  // namespace ss
