#pragma once

#include "platform/core/Log.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace ss {

struct WindowConfig {
    std::string title = "Slipstream";
    glm::ivec2 size{1280, 720};  // windowed size in screen units
    bool fullscreen = false;     // start on the whole desktop instead
    bool vsync = true;
    bool resizable = true;
    bool visible = true;    // hidden windows still render (screenshots, tests)
    bool openGlEs = false;  // an OpenGL ES 3.0 context instead of desktop 3.3 core (phones)
};

// The game's window with its OpenGL 3.3 core (or ES 3.0) context, current on the calling thread from
// construction on. High-DPI aware: the drawable may have more pixels than the window has
// screen units. F11 toggles fullscreen. Outlives every render device made for it.
class Window {
public:
    // Throws std::runtime_error with SDL's reason when the window or context cannot be made.
    Window(const WindowConfig& config, Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles what concerns the window itself (close requests, F11), then hands every event,
    // those included, to `forward` (which may be empty).
    void pollEvents(const std::function<void(const SDL_Event&)>& forward);
    bool closeRequested() const { return closeRequested_; }

    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    void setFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }

    glm::ivec2 size() const;          // screen units
    glm::ivec2 drawableSize() const;  // pixels
    float pixelDensity() const;       // drawable pixels per screen unit

    void setVsync(bool on);
    void swap();

    SDL_Window* handle() const { return window_; }

private:
    Log& log_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
};

}  // namespace ss
