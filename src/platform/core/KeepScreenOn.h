#pragma once

#include "platform/core/Component.h"

namespace ss {

// While enabled in the active scene, the screen is kept on (the engine's ScreenKeeper, when the
// application provides one): the race scene holds one, so a phone's screen stays on for a race
// and may sleep in the garage again.
class KeepScreenOn : public Behaviour<KeepScreenOn> {
protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool requested_ = false;
};

}  // namespace ss
