#pragma once

#include "platform/core/Component.h"

namespace ss {

// The free-drive scene's own buttons: the pause text stops and restarts game time, the restart
// button loads the scene afresh (the car back at the start, the traffic on its first lap).
class FreeDriveControls : public Behaviour<FreeDriveControls> {
public:
    void PauseButton();
    void RestartButton();

    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};

}  // namespace ss
