#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_sensor.h>

#include <glm/vec2.hpp>

#include <vector>

namespace ss {

class Input;
class Log;

// Turns SDL events into Input events. Owns the game controllers it opens on hot-plug and the
// gyroscope sensor, and converts SDL's window coordinates (top-left origin, window units) to
// the screen pixels Input uses (bottom-left origin, y up, drawable pixels).
class SdlInputTranslator {
public:
    explicit SdlInputTranslator(const Log& log);
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    // Window size in SDL's window units and the drawable size in pixels (they differ on
    // high-DPI screens). A resize event keeps the last pixel scale until this is called again.
    void setWindowGeometry(glm::ivec2 windowSize, glm::ivec2 pixelSize);

    // Opens the first gyroscope, if the device has one (needs SDL's sensor subsystem). Every
    // sensor event the translator sees afterwards is that gyroscope's, since SDL reports only
    // opened sensors.
    bool openGyroscope();

    // Key repeats are ignored; events that are not input pass untouched.
    void handle(const SDL_Event& event, Input& input);

private:
    struct OpenController {
        SDL_JoystickID id;
        SDL_GameController* controller;
    };

    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event, Input& input) const;
    void handleMouseButton(const SDL_MouseButtonEvent& event, Input& input) const;
    void handleMouseWheel(const SDL_MouseWheelEvent& event, Input& input) const;
    void handleFinger(const SDL_TouchFingerEvent& event, Input& input) const;
    void openController(int deviceIndex, Input& input);
    void closeController(SDL_JoystickID id, Input& input);
    void handleControllerAxis(const SDL_ControllerAxisEvent& event, Input& input) const;
    void handleControllerButton(const SDL_ControllerButtonEvent& event, Input& input) const;

    glm::vec2 toScreen(float windowX, float windowY) const;
    glm::vec2 pixelScale() const;

    const Log& log_;
    glm::ivec2 windowSize_{1, 1};
    glm::ivec2 pixelSize_{1, 1};
    std::vector<OpenController> controllers_;
    SDL_Sensor* gyroscope_ = nullptr;
};

}  // namespace ss
