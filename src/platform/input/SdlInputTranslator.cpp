/*
 * Feeds SDL events into Input as key, pointer, touch, controller and gyroscope calls. An event is
 * either translated at once or, when it would repeat a press Input has already seen this frame,
 * held together with everything that follows it; the next frame replays the held events through
 * the same test. Translation picks a handler by event type, and the mouse and finger handlers
 * share the stored window and drawable sizes to produce screen pixels. The public class only
 * forwards to Translation, which holds all the state and the SDL device handles.
 */
#include "platform/input/SdlInputTranslator.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

#include <SDL.h>

#include <glm/common.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ss {

namespace {

// SDL axis values run from -32768 to 32767, so dividing by this makes the positive end exactly 1.
constexpr float kAxisFullScale = 32767.0f;
// Start and quit use this same mask, so the destructor gives back exactly the subsystem references
// that were taken.
constexpr Uint32 kControllerAndSensorSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

// SDL numbers mouse buttons left 1, middle 2, right 3; the game counts left 0, right 1, middle 2.
int gameMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        // handleMouseButton drops the event on -1.
        default: return -1;
    }
}

}  // namespace

// Owns raw SDL handles that its destructor closes, so copying is deleted: a copy would close them
// a second time.
class SdlInputTranslator::Translation {
public:
    explicit Translation(const Log& log) : log_(log) {}
    ~Translation();
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

    void setWindowGeometry(glm::ivec2 windowSize, glm::ivec2 pixelSize);
    void startControllersAndGyroscope();
    void handle(const SDL_Event& event, Input& input);
    void beginFrame(Input& input);

private:
    struct OpenController {
        // SDL's instance id, which later events of this controller carry. It is not the device
        // index used for opening, which can shift as controllers come and go.
        SDL_JoystickID id;
        SDL_GameController* controller;
    };

    bool openGyroscope();
    void translate(const SDL_Event& event, Input& input);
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
    // Set only by a successful start; tells the destructor whether there is a subsystem reference
    // to give back.
    bool subsystemsStarted_ = false;
    std::vector<OpenController> controllers_;
    SDL_Sensor* gyroscope_ = nullptr;
    std::vector<SDL_Event> waiting_;    // events held for the next frame, in their order
    std::vector<SDL_Event> replaying_;  // the last frame's waiting events while they are handed on
};

SdlInputTranslator::SdlInputTranslator(const Log& log) : translation_(std::make_unique<Translation>(log)) {}

// Defaulted here, where Translation is complete: unique_ptr needs the full type to delete it, and
// the header only declares it.
SdlInputTranslator::~SdlInputTranslator() = default;

void SdlInputTranslator::setWindowGeometry(glm::ivec2 windowSize, glm::ivec2 pixelSize) {
    translation_->setWindowGeometry(windowSize, pixelSize);
}

void SdlInputTranslator::startControllersAndGyroscope() { translation_->startControllersAndGyroscope(); }

void SdlInputTranslator::handle(const SDL_Event& event, Input& input) { translation_->handle(event, input); }

void SdlInputTranslator::beginFrame(Input& input) { translation_->beginFrame(input); }

SdlInputTranslator::Translation::~Translation() {
    // The handles belong to the subsystems, so they are closed before the subsystems quit.
    for (const OpenController& open : controllers_) SDL_GameControllerClose(open.controller);
    if (gyroscope_ != nullptr) SDL_SensorClose(gyroscope_);
    if (subsystemsStarted_) SDL_QuitSubSystem(kControllerAndSensorSubsystems);
}

void SdlInputTranslator::Translation::startControllersAndGyroscope() {
    if (subsystemsStarted_) return;
    // SDL returns 0 on success. A failure leaves the flag false, so a later call tries again and
    // the destructor quits nothing.
    subsystemsStarted_ = SDL_InitSubSystem(kControllerAndSensorSubsystems) == 0;
    if (!subsystemsStarted_) {
        log_.warning("No game controllers or motion sensors: {}", SDL_GetError());
        return;
    }
    openGyroscope();
}

void SdlInputTranslator::Translation::setWindowGeometry(glm::ivec2 windowSize, glm::ivec2 pixelSize) {
    // Sizes of at least 1 keep pixelScale from dividing by zero and keep the scale itself above
    // zero, which a later resize multiplies by.
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    pixelSize_ = glm::max(pixelSize, glm::ivec2(1));
}

glm::vec2 SdlInputTranslator::Translation::pixelScale() const { return glm::vec2(pixelSize_) / glm::vec2(windowSize_); }

// Scales first, then flips y against the drawable height. With an 800x600 window and 1600x1200
// pixels, the mouse at (100, 50) becomes (200, 100) from the top and (200, 1100) on the screen.
glm::vec2 SdlInputTranslator::Translation::toScreen(float windowX, float windowY) const {
    const glm::vec2 pixels = glm::vec2(windowX, windowY) * pixelScale();
    return {pixels.x, static_cast<float>(pixelSize_.y) - pixels.y};
}

bool SdlInputTranslator::Translation::openGyroscope() {
    if (gyroscope_ != nullptr) return true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
        // Null means this sensor could not be opened; the loop then goes on to the next gyroscope
        // instead of giving up.
        gyroscope_ = SDL_SensorOpen(i);
        if (gyroscope_ != nullptr) {
            log_.info("Gyroscope opened: {}", SDL_SensorGetName(gyroscope_));
            return true;
        }
        log_.warning("Could not open gyroscope {}: {}", i, SDL_GetError());
    }
    return false;
}

namespace {
bool isMouseEvent(Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL;
}

// Call this only for the types isMouseEvent accepts: the default branch reads the wheel member of
// the event union, which means nothing for other events.
bool mouseEventFromTouch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return event.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.which == SDL_TOUCH_MOUSEID;
        default: return event.wheel.which == SDL_TOUCH_MOUSEID;
    }
}
// The name under which a press reaches Input, or empty when the event is not a press.
std::string pressedKeyName(const SDL_Event& event) {
    // An auto-repeat gives an empty name, so holding a key down never makes events wait.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) return keyNameFromKeycode(event.key.keysym.sym);
    if (event.type != SDL_CONTROLLERBUTTONDOWN) return {};
    const char* button =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
    return button != nullptr ? std::string(kGamepadKeyPrefix) + button : std::string();
}

// Relies on Input still holding this frame's key-down edges. The name carries no controller id, so
// the test cannot tell the same button on two controllers apart.
bool pressesAgainThisFrame(const SDL_Event& event, const Input& input) {
    const std::string name = pressedKeyName(event);
    return !name.empty() && input.getKeyDown(name);
}
}  // namespace

void SdlInputTranslator::Translation::handle(const SDL_Event& event, Input& input) {
    // Once one event waits, all later ones must wait too, or a release could overtake its own
    // press. For down, up, down, up of one key in a frame, the first pair passes and the second
    // pair is held.
    if (!waiting_.empty() || pressesAgainThisFrame(event, input)) {
        waiting_.push_back(event);
        return;
    }
    translate(event, input);
}

void SdlInputTranslator::Translation::beginFrame(Input& input) {
    // handle may push to waiting_ again during the replay, so the loop walks a separate list.
    // Since waiting_ starts empty, the events pass until one repeats a press of this new frame:
    // three quick taps therefore spread over three frames. The swap also lets both vectors keep
    // their storage.
    std::swap(waiting_, replaying_);
    for (const SDL_Event& event : replaying_) handle(event, input);
    replaying_.clear();
}

void SdlInputTranslator::Translation::translate(const SDL_Event& event, Input& input) {
    // SDL also reports every finger as a mouse; the finger events already carry the touch, and
    // passing both on would press a widget twice.
    if (isMouseEvent(event.type) && mouseEventFromTouch(event)) return;
    switch (event.type) {
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key, input); break;
        case SDL_MOUSEMOTION:
            input.pointerMove(toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: handleMouseButton(event.button, input); break;
        case SDL_MOUSEWHEEL: handleMouseWheel(event.wheel, input); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger, input); break;
        // The same field has two meanings: a device index when a controller is added, an instance
        // id when it is removed.
        case SDL_CONTROLLERDEVICEADDED: openController(event.cdevice.which, input); break;
        case SDL_CONTROLLERDEVICEREMOVED: closeController(event.cdevice.which, input); break;
        case SDL_CONTROLLERAXISMOTION: handleControllerAxis(event.caxis, input); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handleControllerButton(event.cbutton, input); break;
        case SDL_SENSORUPDATE:
            input.setGyroscopeRate({event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]});
            break;
        default: break;
    }
}

void SdlInputTranslator::Translation::handleWindowEvent(const SDL_WindowEvent& event) {
    if (event.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    const glm::ivec2 windowSize(event.data1, event.data2);
    // The event brings only window units, so the drawable size is derived from the old scale,
    // which is read before setWindowGeometry overwrites both sizes. At scale 2, a resize to
    // 1000x700 gives 2000x1400 pixels.
    setWindowGeometry(windowSize, glm::ivec2(glm::round(glm::vec2(windowSize) * pixelScale())));
}

void SdlInputTranslator::Translation::handleKey(const SDL_KeyboardEvent& event, Input& input) const {
    if (event.repeat != 0) return;  // held keys give one edge, not the OS auto-repeat
    const std::string name = keyNameFromKeycode(event.keysym.sym);
    // Input knows keys by name alone, so a key SDL has no name for cannot be passed on.
    if (name.empty()) return;
    if (event.state == SDL_PRESSED) {
        input.keyDown(name);
    } else {
        input.keyUp(name);
    }
}

void SdlInputTranslator::Translation::handleMouseButton(const SDL_MouseButtonEvent& event, Input& input) const {
    const int button = gameMouseButton(event.button);
    if (button < 0) return;
    const glm::vec2 position = toScreen(static_cast<float>(event.x), static_cast<float>(event.y));
    if (event.state == SDL_PRESSED) {
        input.pointerDown(position, button);
    } else {
        input.pointerUp(position, button);
    }
}

void SdlInputTranslator::Translation::handleMouseWheel(const SDL_MouseWheelEvent& event, Input& input) const {
    // A flipped wheel event reports its amounts with the opposite sign; multiplying by -1 turns
    // them back, so that Input sees one convention.
    const float direction = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    input.scroll(glm::vec2(event.preciseX, event.preciseY) * direction);
}

// Works from the drawable size alone, without pixelScale. On 1600x1200 pixels, a finger at (0.25,
// 0.25) lands at (400, 900).
void SdlInputTranslator::Translation::handleFinger(const SDL_TouchFingerEvent& event, Input& input) const {
    // Finger positions are fractions of the window, top-left origin.
    const glm::vec2 position(event.x * static_cast<float>(pixelSize_.x),
                             (1.0f - event.y) * static_cast<float>(pixelSize_.y));
    switch (event.type) {
        case SDL_FINGERDOWN: input.touchDown(event.fingerId, position, event.touchId); break;
        case SDL_FINGERMOTION: input.touchMove(event.fingerId, position, event.touchId); break;
        // translate sends only the three finger types here, so this is the finger being lifted.
        default: input.touchUp(event.fingerId, position, event.touchId); break;
    }
}

// Keeps one handle and one entry per controller, however often SDL reports it as added, so Input
// hears of each connection once and closeController has a single reference to release.
void SdlInputTranslator::Translation::openController(int deviceIndex, Input& input) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        log_.warning("Could not open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // The device index serves only for opening; from here on the controller is known by its
    // instance id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const bool alreadyOpen = std::any_of(controllers_.begin(), controllers_.end(),
                                         [id](const OpenController& open) { return open.id == id; });
    if (alreadyOpen) {
        SDL_GameControllerClose(controller);  // SDL counted a second reference; keep one
        return;
    }
    controllers_.push_back({id, controller});
    const char* name = SDL_GameControllerName(controller);
    log_.info("Game controller connected: {}", name != nullptr ? name : "unnamed");
    input.gamepadConnected(id);
}

void SdlInputTranslator::Translation::closeController(SDL_JoystickID id, Input& input) {
    const auto found = std::find_if(controllers_.begin(), controllers_.end(),
                                    [id](const OpenController& open) { return open.id == id; });
    if (found != controllers_.end()) {
        SDL_GameControllerClose(found->controller);
        controllers_.erase(found);
        log_.info("Game controller disconnected");
    }
    // Input is told even when no entry was found, as for a controller that could not be opened.
    input.gamepadDisconnected(id);
}

void SdlInputTranslator::Translation::handleControllerAxis(const SDL_ControllerAxisEvent& event, Input& input) const {
    // The cast to Input::GamepadAxis below takes SDL's number unchanged, so anything outside SDL's
    // range must stop here.
    if (event.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    // The negative end reaches slightly too far: -32768 / 32767 is about -1.00003, which the clamp
    // brings back to -1.
    input.gamepadAxis(event.which, static_cast<Input::GamepadAxis>(event.axis),
                      std::clamp(static_cast<float>(event.value) / kAxisFullScale, -1.0f, 1.0f));
}

// Passes SDL's bare button name, without the "gamepad " prefix that pressedKeyName adds for its
// lookup.
void SdlInputTranslator::Translation::handleControllerButton(const SDL_ControllerButtonEvent& event,
                                                             Input& input) const {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.button));
    // SDL gives null for a button number it does not know; such a button is dropped.
    if (name == nullptr) return;
    input.gamepadButton(event.which, name, event.state == SDL_PRESSED);
}

}  // namespace ss
