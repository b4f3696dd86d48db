/*
 * Opens the devices of a run and takes them down in a fixed order. A headless run gets no window,
 * and that empty pointer is what pumpEvents, closeRequested and present test. With a window,
 * GameSession's frames pass through pumpEvents for input and end in present, which swaps the drawn
 * image in.
 */
#include "app/GameBackends.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioDeviceFactory.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputTranslator.h"
#include "platform/video/GlRenderDevice.h"
#include "platform/video/NullRenderDevice.h"
#include "platform/video/Window.h"

namespace ss {

GameBackends::GameBackends(const LaunchOptions& options, Log& log) : input_(std::make_shared<Input>(log)) {
    input_->setTouchDevice(options.touch);
    audio_ = std::shared_ptr<AudioDevice>(createAudioDevice(options.headless, log));
    if (options.headless) {
        video_ = std::make_shared<NullRenderDevice>(log, glm::ivec2(options.windowWidth, options.windowHeight));
        return;
    }
    WindowConfig config;
    config.size = {options.windowWidth, options.windowHeight};
    config.fullscreen = options.fullscreen;
    config.openGlEs = options.openGlEs;
    window_ = std::make_unique<Window>(config, log);
    video_ = std::make_shared<GlRenderDevice>(*window_, log);
    translator_ = std::make_unique<SdlInputTranslator>(log);
    // Both sizes are needed because a high-density display can have more drawable pixels than
    // window units.
    translator_->setWindowGeometry(window_->size(), window_->drawableSize());
    translator_->startControllersAndGyroscope();
}

GameBackends::~GameBackends() {
    // Resetting video_ drops only this object's share. The device goes before its window because
    // GameSession::Running destroys the engine, which was given a share too, before the backends.
    translator_.reset();
    video_.reset();
    window_.reset();
}

void GameBackends::pumpEvents(Input& input) {
    if (!window_) return;
    translator_->setWindowGeometry(window_->size(), window_->drawableSize());
    translator_->beginFrame(input);
    window_->pollEvents([&](const SDL_Event& event) { translator_->handle(event, input); });
}

bool GameBackends::closeRequested() const { return window_ && window_->closeRequested(); }

void GameBackends::present() {
    if (window_) window_->swap();
}

}  // namespace ss
