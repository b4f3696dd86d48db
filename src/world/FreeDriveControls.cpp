/*
 * Toggles a pause by setting the engine's time scale to 0 or 1, from a button call or a key polled
 * each frame, and keeps the pause window in step with it. Restarting clears the pause first, then
 * loads the active scene again by name.
 */
#include "world/FreeDriveControls.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <string>

namespace ss {

void FreeDriveControls::update() {
    const Input& input = engine().input();
    if (input.getKeyDown(kPauseButton) || (!pauseKey.empty() && input.getKeyDown(pauseKey))) PauseButton();
}

void FreeDriveControls::PauseButton() {
    paused_ = !paused_;
    engine().time().setTimeScale(paused_ ? 0.0f : 1.0f);
    if (pauseWindow) pauseWindow->setActive(paused_);
}

void FreeDriveControls::SoundButton() {
    if (soundPanel) soundPanel->setActive(!soundPanel->activeSelf());
}

void FreeDriveControls::RestartButton() {
    // Time stopped by a pause would carry over into the new scene.
    paused_ = false;
    engine().time().setTimeScale(1.0f);
    const std::string scene = engine().activeSceneName();
    engine().loadScene(scene);
}

}  // namespace ss
