#pragma once

#include "platform/input/SmoothedAxis.h"
#include "platform/input/Touch.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class Log;

// The input state the game reads during a frame: keys by name, the mouse, touches, the
// gyroscope, game controllers and the named axes.
//
// Frame protocol: beginFrame() forgets the previous frame's edges and movements; then the
// events of the frame arrive through the event entry points below (from SdlInputTranslator or,
// in headless runs, straight from the scenario runner); then update() advances the smoothed
// axes. The game reads afterwards.
//
// Screen positions are pixels with the origin at the bottom-left corner and y pointing up.
class Input {
public:
    // On-screen touch controls that UI buttons press and release.
    enum class Control { SteerLeft, SteerRight, Throttle, Brake };
    // Same order as SDL's game-controller axes; sticks are -1..1 (y down), triggers 0..1.
    enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

    static constexpr std::string_view kHorizontal = "Horizontal";
    static constexpr std::string_view kVertical = "Vertical";
    static constexpr std::string_view kMouseX = "Mouse X";
    static constexpr std::string_view kMouseY = "Mouse Y";
    static constexpr std::string_view kMouseScrollWheel = "Mouse ScrollWheel";

    // Axis units per pixel of mouse movement and per wheel step.
    static constexpr float kMouseAxisScale = 0.1f;
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerDeadZone = 0.1f;
    static constexpr int kMouseButtonCount = 5;  // 0 left, 1 right, 2 middle, 3 and 4 extra

    explicit Input(const Log& log);

    void beginFrame();
    void update(float unscaledDt);

    // Set once at start-up; scenes create the on-screen "Car Input" controls only when it is on.
    void setTouchDevice(bool touchDevice) { touchDevice_ = touchDevice; }
    bool isTouchDevice() const { return touchDevice_; }

    // --- Keys by name (see KeyNames.h). ---
    bool getKey(std::string_view name) const;      // held
    bool getKeyDown(std::string_view name) const;  // went down this frame
    bool getKeyUp(std::string_view name) const;    // went up this frame

    // --- Named axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel". ---
    // The virtual axis the car is driven with: keyboard, game controller and on-screen controls,
    // smoothed. An unknown name reads 0 (with one warning per name).
    float getAxis(std::string_view name) const;
    // The same sources without smoothing.
    float getAxisRaw(std::string_view name) const;
    // The platform's own axis: keyboard and game controller only, smoothed; the on-screen
    // controls do not move it.
    float getPlatformAxis(std::string_view name) const;
    static bool isKnownAxisName(std::string_view name);

    // A script holds an axis at `value` (driving axes clamped to -1..1) until freeAxis(); the
    // held value wins over every device in all three readings above. Returns false, holding
    // nothing, for an unknown axis or a value that is not a finite number.
    bool holdAxis(std::string_view name, float value);
    void freeAxis(std::string_view name);

    // --- On-screen controls (UI press and release entries). ---
    void pressControl(Control control);
    void releaseControl(Control control);
    bool isControlPressed(Control control) const;

    // --- Mouse. ---
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; }         // pixels this frame, y up
    glm::vec2 mouseScrollDelta() const { return scrollDelta_; }  // wheel steps this frame
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;

    // --- Touches, in the order the fingers touched down. ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }

    // --- Gyroscope: rotation rate in radians per second; zero while switched off or absent. ---
    void setGyroscopeEnabled(bool enabled) { gyroscopeEnabled_ = enabled; }
    bool gyroscopeEnabled() const { return gyroscopeEnabled_; }
    glm::vec3 gyroscopeRotationRate() const;

    int gamepadCount() const { return static_cast<int>(gamepads_.size()); }
    // The left stick pushed furthest of any controller's, past the dead zone, y up (menus move
    // the focus with it).
    glm::vec2 gamepadLeftStick() const;

    // --- Event entry points: SdlInputTranslator and headless runs feed the frame's events. ---
    void keyDown(std::string_view name);  // a key already held gives no second edge
    void keyUp(std::string_view name);
    // A pointer is the mouse; `button` as in getMouseButton. Press and release place the pointer
    // without counting as movement; only pointerMove moves the mouse axes.
    void pointerMove(glm::vec2 position);
    void pointerDown(glm::vec2 position, int button = 0);
    void pointerUp(glm::vec2 position, int button = 0);
    void scroll(glm::vec2 steps);
    void touchDown(std::int64_t id, glm::vec2 position, std::int64_t device = 0);
    void touchMove(std::int64_t id, glm::vec2 position, std::int64_t device = 0);
    void touchUp(std::int64_t id, glm::vec2 position, std::int64_t device = 0);
    void gamepadConnected(std::int32_t id);
    // Releases the controller's buttons and forgets its axes, so nothing stays held after an
    // unplug.
    void gamepadDisconnected(std::int32_t id);
    void gamepadAxis(std::int32_t id, GamepadAxis axis, float value);
    // `button` is SDL's button name ("a", "start", "dpleft"); it reads as key "gamepad " + name.
    void gamepadButton(std::int32_t id, std::string_view button, bool down);
    void setGyroscopeRate(glm::vec3 radiansPerSecond) { gyroscopeRate_ = radiansPerSecond; }

private:
    enum class AxisId { Horizontal, Vertical, MouseX, MouseY, MouseScrollWheel, Count };
    enum class Reading { Smoothed, Raw, Platform };
    static constexpr int kDrivingAxisCount = 2;  // Horizontal and Vertical come first in AxisId

    struct DrivingAxis {
        SmoothedAxis withControls;  // keyboard, d-pad and on-screen controls
        SmoothedAxis devicesOnly;   // keyboard and d-pad
    };
    struct Gamepad {
        std::int32_t id = 0;
        std::array<float, 6> axes{};
        std::vector<std::string> heldButtons;  // as key names
    };

    static std::optional<AxisId> findAxis(std::string_view name);
    float readAxis(std::string_view name, Reading reading) const;
    float drivingAxisValue(AxisId axis, Reading reading) const;
    float digitalTarget(AxisId axis, bool withControls) const;
    float gamepadAnalogValue(AxisId axis) const;
    float mouseAxisValue(AxisId axis) const;
    void warnUnknownAxisOnce(std::string_view name) const;

    Gamepad& gamepadWithId(std::int32_t id);
    bool anyGamepadHolds(std::string_view keyName) const;
    void releaseGamepadButton(Gamepad& pad, std::size_t index);
    Touch* findTouch(std::int64_t id, std::int64_t device);
    void moveTouch(Touch& touch, glm::vec2 position);
    void placePointer(glm::vec2 position);
    void setMouseButton(int button, bool down);

    const Log& log_;
    bool touchDevice_ = false;

    std::vector<std::string> heldKeys_;
    std::vector<std::string> keysDownThisFrame_;
    std::vector<std::string> keysUpThisFrame_;

    std::array<DrivingAxis, kDrivingAxisCount> drivingAxes_{};
    std::array<std::optional<float>, static_cast<std::size_t>(AxisId::Count)> heldAxes_{};
    std::array<bool, 4> pressedControls_{};
    mutable std::vector<std::string> warnedAxisNames_;

    glm::vec2 mousePosition_{0.0f};
    bool mousePositionKnown_ = false;
    glm::vec2 mouseDelta_{0.0f};
    glm::vec2 scrollDelta_{0.0f};
    std::array<bool, kMouseButtonCount> mouseHeld_{};
    std::array<bool, kMouseButtonCount> mouseDownThisFrame_{};
    std::array<bool, kMouseButtonCount> mouseUpThisFrame_{};

    std::vector<Touch> touches_;
    std::vector<Gamepad> gamepads_;
    bool gyroscopeEnabled_ = false;
    glm::vec3 gyroscopeRate_{0.0f};
};

}  // namespace ss
