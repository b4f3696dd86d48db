#pragma once

#include <glm/vec2.hpp>

#include <memory>

union SDL_Event;

namespace ss {

class Input;
class Log;

// Turns SDL events into Input events. Owns the game controllers it opens on hot-plug and the
// gyroscope sensor, and converts SDL's window coordinates (top-left origin, window units) to
// the screen pixels Input uses (bottom-left origin, y up, drawable pixels). SDL's own types stay
// in the .cpp, so what includes this header never sees SDL.
class SdlInputTranslator {
public:
    explicit SdlInputTranslator(const Log& log);
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    // Window size in SDL's window units and the drawable size in pixels (they differ on
    // high-DPI screens). A resize event keeps the last pixel scale until this is called again.
    void setWindowGeometry(glm::ivec2 windowSize, glm::ivec2 pixelSize);

    // Starts SDL's game-controller and sensor subsystems for the translator's lifetime and opens
    // the first gyroscope, if the device has one. Both are optional: without them the keyboard
    // still drives. Every sensor event the translator sees afterwards is that gyroscope's, since
    // SDL reports only opened sensors.
    void startControllersAndGyroscope();

    // Key repeats are ignored; events that are not input pass untouched. A second press of a key
    // or controller button in one frame would reach the game as one press, so that press and every
    // event after it wait for the next frame (two quick taps of an arrow move a menu's focus twice,
    // however slow the frame).
    void handle(const SDL_Event& event, Input& input);

    // Hands on the events that waited for this frame, in their order; call it after the frame's
    // Input::beginFrame, before the frame's own events.
    void beginFrame(Input& input);

private:
    class Translation;
    std::unique_ptr<Translation> translation_;
};

}  // namespace ss
