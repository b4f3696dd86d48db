/*
 * Fills a set of yes-or-no name checks by forwarding each one to the code that owns those names.
 * No list of names is kept here, so the answers follow whatever the owners know.
 */
#include "content/GameContentNames.h"

#include "content/GameScenes.h"
#include "content/cars/CarModelCatalog.h"
#include "content/kit/GameSounds.h"
#include "content/race/RaceScene.h"
#include "platform/input/KeyNames.h"

namespace ss {

ContentNames gameContentNames() {
    ContentNames names;
    names.isSound = [](std::string_view name) { return GameSounds::isKnownName(name); };
    names.isKeyName = [](std::string_view name) { return isKnownKeyName(name); };
    names.isCarModel = [](std::string_view name) { return CarModelCatalog::isKnownBody(name); };
    names.isCircuit = [](std::string_view id) { return RaceScene::hasCircuit(id); };
    names.isFreeDriveScene = [](std::string_view name) { return GameScenes::isFreeDriveScene(name); };
    return names;
}

}  // namespace ss
