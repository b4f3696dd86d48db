#pragma once

#include "content/kit/UiKit.h"
#include "garage/GarageSceneReference.h"
#include "garage/RG_GarageManager.h"

namespace ss {

class GameData;

// What every builder of the garage's interface works with: the kit, the garage manager whose
// operations the buttons call and whose `uI` record the builders fill, the game's content, and
// the layers the windows go on.
struct GarageUiContext {
    UiKit& ui;
    RG_GarageManager& manager;
    const GameData& data;
    GameObject& screen;   // the garage's canvas: menus, the garage view and its windows
    GameObject& dialogs;  // a canvas over it: purchase confirmations and the quit question

    GarageSceneReference& refs() const { return manager.uI; }
};

}  // namespace ss
