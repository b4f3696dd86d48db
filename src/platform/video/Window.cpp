/*
 * Owns SDL's video subsystem, one window and its GL context, acquired in that order and released
 * in reverse. The constructor sets the context attributes, opens the window, creates the context
 * and checks its version before anything else uses GL. Each failing step undoes the earlier ones
 * itself, because a constructor that throws never reaches the destructor. Afterwards the owner
 * pumps events through pollEvents and presents frames with swap.
 */
#include "platform/video/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

namespace ss {

namespace {

// SDL reads these attributes when the window and context are created, so this has to run before
// SDL_CreateWindow.
void requestContext(bool openGlEs) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, openGlEs ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The frame is drawn into off-screen targets of its own, so the window needs no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

Window::Window(const WindowConfig& config, Log& log) : log_(log), fullscreen_(config.fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    }
    requestContext(config.openGlEs);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // A zero or negative configured size is raised to 1 on that axis.
    const glm::ivec2 size = glm::max(config.size, glm::ivec2(1));
    window_ =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window_ == nullptr) {
        // Copied before the clean-up, since later SDL calls may replace the error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open the game window: " + reason);
    }
    context_ = SDL_GL_CreateContext(window_);
    // epoxy reports versions as ten times the major number plus the minor, so 3.3 reads as 33.
    const int minimumVersion = config.openGlEs ? 30 : 33;
    // The null test comes first because the version query needs a current context, which
    // SDL_GL_CreateContext leaves behind on success.
    if (context_ == nullptr || epoxy_gl_version() < minimumVersion) {
        const std::string reason = context_ == nullptr ? SDL_GetError() : "the driver offers an older version";
        if (context_ != nullptr) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("Cannot get an ") +
                                 (config.openGlEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + reason);
    }
    SDL_SetWindowMinimumSize(window_, 160, 90);
    // The swap interval belongs to the current context, so this cannot move above its creation.
    setVsync(config.vsync);
    log_.info("Window {}x{} ({}x{} pixels), OpenGL {} on {}", this->size().x, this->size().y, drawableSize().x,
              drawableSize().y, reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// The context goes before the window it was created for, and the subsystem goes last.
Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pollEvents(const std::function<void(const SDL_Event&)>& forward) {
    SDL_Event event;
    // Drains the whole queue, so one call handles everything that has arrived so far.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) closeRequested_ = true;
        // The window's own close button is matched by id, because SDL_QUIT usually follows only
        // when the last window closes.
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_) &&
            event.window.event == SDL_WINDOWEVENT_CLOSE) {
            closeRequested_ = true;
        }
        // Ignoring key repeats keeps a held F11 from flipping the mode over and over.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) toggleFullscreen();
        if (forward) forward(event);
    }
}

// The stored flag changes only after SDL succeeds, so after a failure toggleFullscreen tries the
// same switch again.
void Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log_.warning("Cannot switch fullscreen {}: {}", fullscreen ? "on" : "off", SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

glm::ivec2 Window::size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

float Window::pixelDensity() const {
    const glm::ivec2 units = size();
    // A 1280-unit window with 2560 pixels gives 2; a width of zero gives 1 rather than a division
    // by zero.
    return units.x > 0 ? static_cast<float>(drawableSize().x) / static_cast<float>(units.x) : 1.0f;
}

void Window::setVsync(bool on) {
    // Adaptive sync first where asked for vsync: it avoids a stutter when a frame is late.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached for switching off, or when adaptive sync is refused and plain vsync is the fallback.
    // Failure is only logged, and the game runs on with the interval it had.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) {
        log_.info("Cannot switch vsync {}: {}", on ? "on" : "off", SDL_GetError());
    }
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace ss
