#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace ss {

// The free-drive scene's own controls: the pause button, the pause key (the content file's) and a
// game controller's Start stop and restart game time and show the pause window while it stands
// still; the restart button loads the scene afresh (the car back at the start, the traffic on its
// first lap); the sound button unfolds and folds the sound panel.
class FreeDriveControls : public Behaviour<FreeDriveControls> {
public:
    static constexpr std::string_view kPauseButton = "gamepad start";

    Ref<GameObject> pauseWindow;
    Ref<GameObject> soundPanel;  // folded away until the sound button opens it
    std::string pauseKey;        // a key name (see KeyNames.h); empty: no key pauses

    void PauseButton();
    void RestartButton();
    void SoundButton();  // opens the sound panel, or folds it away again

    bool paused() const { return paused_; }

protected:
    void update() override;

private:
    bool paused_ = false;
};

}  // namespace ss
