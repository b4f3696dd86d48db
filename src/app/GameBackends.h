#pragma once

#include "app/LaunchOptions.h"

#include <memory>

namespace ss {

class AudioDevice;
class Input;
class Log;
class RenderDevice;
class SdlInputTranslator;
class Window;

// The devices of one run, chosen once at start-up: a window with OpenGL, OpenAL sound and SDL
// input for a player; the null video device and the virtual audio device when headless. Game
// code never learns which.
class GameBackends {
public:
    // Throws std::runtime_error when the window cannot be opened.
    GameBackends(const LaunchOptions& options, Log& log);
    ~GameBackends();
    GameBackends(const GameBackends&) = delete;
    GameBackends& operator=(const GameBackends&) = delete;

    bool headless() const { return window_ == nullptr; }
    const std::shared_ptr<RenderDevice>& video() const { return video_; }
    const std::shared_ptr<AudioDevice>& audio() const { return audio_; }
    const std::shared_ptr<Input>& input() const { return input_; }

    // Hands this frame's window events to the input state (nothing when headless).
    void pumpEvents(Input& input);
    // The player closed the window.
    bool closeRequested() const;
    // Shows the drawn frame.
    void present();

private:
    std::unique_ptr<Window> window_;
    std::shared_ptr<RenderDevice> video_;
    std::shared_ptr<AudioDevice> audio_;
    std::shared_ptr<Input> input_;
    std::unique_ptr<SdlInputTranslator> translator_;
};

}  // namespace ss
