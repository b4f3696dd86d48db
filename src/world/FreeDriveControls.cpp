#include "world/FreeDriveControls.h"

#include "platform/core/Engine.h"

#include <string>

namespace ss {

void FreeDriveControls::PauseButton() {
    paused_ = !paused_;
    engine().time().setTimeScale(paused_ ? 0.0f : 1.0f);
}

void FreeDriveControls::RestartButton() {
    // Time stopped by a pause would carry over into the new scene.
    paused_ = false;
    engine().time().setTimeScale(1.0f);
    const std::string scene = engine().activeSceneName();
    engine().loadScene(scene);
}

}  // namespace ss
