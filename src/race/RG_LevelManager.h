#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Switches a race or free-drive scene's objects by the game mode the garage stored: in single
// player the free-drive manager is shown; in any other mode (multiplayer, or none stored) the
// pause text and the restart button are hidden. The spawn-point markers are hidden either way.
// Its garage operation takes the player back to the garage, from a pause too.
class RG_LevelManager : public Behaviour<RG_LevelManager> {
public:
    static constexpr std::string_view kGarageOperation = "LoadGarageButton";

    std::string gameMode;  // the stored game mode, read at start
    Ref<GameObject> openWorldManager;
    Ref<GameObject> pauseText;
    Ref<GameObject> restartButton;
    std::vector<Ref<GameObject>> spawnPointMesh;

    void LoadGarageButton();

protected:
    void awake() override;
    void start() override;
};

}  // namespace ss
