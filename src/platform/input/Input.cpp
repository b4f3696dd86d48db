/*
 * Turns device events into state that can be polled during a frame. Events update what is held,
 * note press and release edges and add up movement; beginFrame() clears the edges and movement but
 * keeps what is held. Controller buttons are fed through the key functions, so the d-pad reaches
 * the driving axes the way a keyboard does. An axis read takes a script-held value first, then
 * merges the digital value, smoothed by update() or raw, with the unsmoothed controller sticks and
 * triggers, or scales the mouse movement.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace ss {

namespace {

// What drives the digital half of a driving axis: keys (the d-pad reads as keys) and the
// on-screen controls.
struct DigitalBinding {
    // Any one held key is enough, and several held together count no more than one.
    std::array<std::string_view, 3> positiveKeys;
    std::array<std::string_view, 3> negativeKeys;
    Input::Control positiveControl;
    Input::Control negativeControl;
};

// Indexed like the driving axes: Horizontal, then Vertical.
constexpr std::array<DigitalBinding, 2> kDigitalBindings{{
    {{"right", "d", "gamepad dpright"},
     {"left", "a", "gamepad dpleft"},
     Input::Control::SteerRight,
     Input::Control::SteerLeft},
    {{"up", "w", "gamepad dpup"}, {"down", "s", "gamepad dpdown"}, Input::Control::Throttle, Input::Control::Brake},
}};

// The order must match AxisId, because findAxis() casts a position in this list straight to an id.
constexpr std::array<std::string_view, 5> kAxisNames{Input::kHorizontal, Input::kVertical, Input::kMouseX,
                                                     Input::kMouseY, Input::kMouseScrollWheel};

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps the edge lists free of duplicates when a key is pressed, released and pressed again within
// one frame.
void addOnce(std::vector<std::string>& names, std::string_view name) {
    if (!contains(names, name)) names.emplace_back(name);
}

// Of two sources of one axis the one pushed further wins, as when an engine merges several
// bindings of one axis name.
float largestMagnitude(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

// Zero inside the dead zone, then rescaled so that full deflection still gives exactly ±1.
float applyDeadZone(float value, float deadZone) {
    const float magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0.0f;
    // With a dead zone of 0.2, a value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives -0.5.
    // Starting from zero at the edge avoids a jump there.
    const float scaled = std::min((magnitude - deadZone) / (1.0f - deadZone), 1.0f);
    return value < 0.0f ? -scaled : scaled;
}

// Indexes an array by enum or integer and returns a reference that can be assigned through. It
// does no range check, so callers must validate outside numbers such as mouse buttons first.
template <typename Flags, typename Index>
auto& flag(Flags& flags, Index index) {
    return flags[static_cast<std::size_t>(index)];
}

}  // namespace

Input::Input(const Log& log) : log_(log) {}

void Input::beginFrame() {
    keysDownThisFrame_.clear();
    keysUpThisFrame_.clear();
    mouseDelta_ = glm::vec2(0.0f);
    scrollDelta_ = glm::vec2(0.0f);
    mouseDownThisFrame_.fill(false);
    mouseUpThisFrame_.fill(false);
    // Ended touches stay readable for the frame they ended in and go here. This must precede the
    // loop below, which would turn them into Stationary ones that no longer match.
    std::erase_if(touches_, [](const Touch& touch) { return touch.phase == Touch::Phase::Ended; });
    for (Touch& touch : touches_) {
        touch.phase = Touch::Phase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
}

void Input::update(float unscaledDt) {
    for (int i = 0; i < kDrivingAxisCount; ++i) {
        const auto axis = static_cast<AxisId>(i);
        DrivingAxis& state = flag(drivingAxes_, i);
        // Both smoothers advance even while a script holds the axis, so freeAxis() returns to a
        // current value and not to a stale one.
        state.withControls.step(digitalTarget(axis, true), unscaledDt);
        state.devicesOnly.step(digitalTarget(axis, false), unscaledDt);
    }
}

// --- Keys ---

bool Input::getKey(std::string_view name) const { return contains(heldKeys_, name); }
bool Input::getKeyDown(std::string_view name) const { return contains(keysDownThisFrame_, name); }
bool Input::getKeyUp(std::string_view name) const { return contains(keysUpThisFrame_, name); }

void Input::keyDown(std::string_view name) {
    // Repeated down events for a held key stop here, so they add no edge.
    if (contains(heldKeys_, name)) return;
    heldKeys_.emplace_back(name);
    addOnce(keysDownThisFrame_, name);
}

void Input::keyUp(std::string_view name) {
    const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), name);
    // A release without a matching press leaves no edge. A press and release within one frame
    // leave both edges, though getKey() is already false.
    if (held == heldKeys_.end()) return;
    heldKeys_.erase(held);
    addOnce(keysUpThisFrame_, name);
}

// --- Axes ---

std::optional<Input::AxisId> Input::findAxis(std::string_view name) {
    // The match is exact, including case and the space in "Mouse X".
    const auto found = std::find(kAxisNames.begin(), kAxisNames.end(), name);
    if (found == kAxisNames.end()) return std::nullopt;
    return static_cast<AxisId>(found - kAxisNames.begin());
}

bool Input::isKnownAxisName(std::string_view name) { return findAxis(name).has_value(); }

float Input::getAxis(std::string_view name) const { return readAxis(name, Reading::Smoothed); }
float Input::getAxisRaw(std::string_view name) const { return readAxis(name, Reading::Raw); }
float Input::getPlatformAxis(std::string_view name) const { return readAxis(name, Reading::Platform); }

float Input::readAxis(std::string_view name, Reading reading) const {
    const auto axis = findAxis(name);
    if (!axis) {
        warnUnknownAxisOnce(name);
        return 0.0f;
    }
    // Tests whether a value is present, not whether it is nonzero, so an axis held at 0 still
    // silences the devices.
    if (const auto& held = flag(heldAxes_, *axis)) return *held;
    if (static_cast<int>(*axis) < kDrivingAxisCount) return drivingAxisValue(*axis, reading);
    return mouseAxisValue(*axis);
}

float Input::drivingAxisValue(AxisId axis, Reading reading) const {
    const DrivingAxis& state = flag(drivingAxes_, axis);
    float digital = 0.0f;
    switch (reading) {
        case Reading::Smoothed: digital = state.withControls.value(); break;
        case Reading::Platform: digital = state.devicesOnly.value(); break;
        case Reading::Raw: digital = digitalTarget(axis, true); break;
    }
    // Sticks and triggers join here, after smoothing, in all three readings. A digital 0.4 against
    // a stick at -0.7 gives -0.7; on equal magnitudes the digital value wins.
    return largestMagnitude(digital, gamepadAnalogValue(axis));
}

float Input::digitalTarget(AxisId axis, bool withControls) const {
    const DigitalBinding& binding = flag(kDigitalBindings, axis);
    const auto anyHeld = [this](const std::array<std::string_view, 3>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](std::string_view key) { return getKey(key); });
    };
    const bool positive = anyHeld(binding.positiveKeys) || (withControls && isControlPressed(binding.positiveControl));
    const bool negative = anyHeld(binding.negativeKeys) || (withControls && isControlPressed(binding.negativeControl));
    // Opposite directions held together cancel: 1 - 1 = 0.
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float Input::gamepadAnalogValue(AxisId axis) const {
    float value = 0.0f;
    for (const Gamepad& pad : gamepads_) {
        // The dead zone is applied to each input before merging, so drift on an idle controller
        // cannot add to another's value.
        const auto read = [&pad](GamepadAxis padAxis, float deadZone) {
            return applyDeadZone(flag(pad.axes, padAxis), deadZone);
        };
        if (axis == AxisId::Horizontal) {
            value = largestMagnitude(value, read(GamepadAxis::LeftX, kStickDeadZone));
        } else {
            // Stick y points down; throttle is the right trigger, brake the left.
            const float stick = -read(GamepadAxis::LeftY, kStickDeadZone);
            // The triggers work against each other: the right one full and the left at 0.55 give 1
            // - (0.55 - 0.1) / 0.9 = 0.5.
            const float triggers = read(GamepadAxis::TriggerRight, kTriggerDeadZone) -
                                   read(GamepadAxis::TriggerLeft, kTriggerDeadZone);
            value = largestMagnitude(value, largestMagnitude(stick, triggers));
        }
    }
    return value;
}

// These are totals for the frame, not rates: 20 pixels of movement read as 2. They are not limited
// to -1..1 and should not be multiplied by the frame time.
float Input::mouseAxisValue(AxisId axis) const {
    switch (axis) {
        case AxisId::MouseX: return mouseDelta_.x * kMouseAxisScale;
        case AxisId::MouseY: return mouseDelta_.y * kMouseAxisScale;
        case AxisId::MouseScrollWheel: return scrollDelta_.y * kMouseAxisScale;
        default: return 0.0f;
    }
}

void Input::warnUnknownAxisOnce(std::string_view name) const {
    // Axes are typically read every frame, so the name is remembered to keep the log to one line.
    // The list is mutable because reading an axis is const.
    if (contains(warnedAxisNames_, name)) return;
    warnedAxisNames_.emplace_back(name);
    log_.warning("No input axis is named \"{}\"; it reads 0", name);
}

bool Input::holdAxis(std::string_view name, float value) {
    const auto axis = findAxis(name);
    // The finite check has to come before the clamp, which would let a NaN through.
    if (!axis || !std::isfinite(value)) return false;
    // Mouse axes keep the value as given, since their live readings have no such limit either.
    if (static_cast<int>(*axis) < kDrivingAxisCount) value = std::clamp(value, -1.0f, 1.0f);
    flag(heldAxes_, *axis) = value;
    return true;
}

// Unknown names and axes that are not held are ignored.
void Input::freeAxis(std::string_view name) {
    if (const auto axis = findAxis(name)) flag(heldAxes_, *axis).reset();
}

// --- On-screen controls ---

void Input::pressControl(Control control) { flag(pressedControls_, control) = true; }
void Input::releaseControl(Control control) { flag(pressedControls_, control) = false; }
bool Input::isControlPressed(Control control) const { return flag(pressedControls_, control); }

// --- Mouse ---

bool Input::getMouseButton(int button) const {
    // The range checks must stay ahead of flag(), which indexes without checking.
    return button >= 0 && button < kMouseButtonCount && flag(mouseHeld_, button);
}
bool Input::getMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtonCount && flag(mouseDownThisFrame_, button);
}
bool Input::getMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtonCount && flag(mouseUpThisFrame_, button);
}

void Input::placePointer(glm::vec2 position) {
    mousePosition_ = position;
    mousePositionKnown_ = true;
}

void Input::pointerMove(glm::vec2 position) {
    // The first position ever seen is where the pointer starts, not a jump from the corner.
    if (mousePositionKnown_) mouseDelta_ += position - mousePosition_;
    // Must follow the delta above, which needs the old position. Several moves in one frame add
    // up: 100 to 103 to 110 gives 10.
    placePointer(position);
}

void Input::pointerDown(glm::vec2 position, int button) {
    // The next pointerMove() measures from this point, so a jump between the last move and the
    // press stays out of the mouse axes.
    placePointer(position);
    setMouseButton(button, true);
}

void Input::pointerUp(glm::vec2 position, int button) {
    placePointer(position);
    setMouseButton(button, false);
}

void Input::setMouseButton(int button, bool down) {
    // Setting a button to the state it already has leaves no edge.
    if (button < 0 || button >= kMouseButtonCount || flag(mouseHeld_, button) == down) return;
    flag(mouseHeld_, button) = down;
    flag(down ? mouseDownThisFrame_ : mouseUpThisFrame_, button) = true;
}

void Input::scroll(glm::vec2 steps) { scrollDelta_ += steps; }

// --- Touches ---

Touch* Input::findTouch(std::int64_t id, std::int64_t device) {
    // Ids are matched together with their device, so two devices may use the same id. The returned
    // pointer is good only until touches_ gains or loses an element.
    const auto found = std::find_if(touches_.begin(), touches_.end(),
                                    [&](const Touch& touch) { return touch.id == id && touch.device == device; });
    return found == touches_.end() ? nullptr : &*found;
}

void Input::moveTouch(Touch& touch, glm::vec2 position) {
    // Adds to the delta, so several moves within a frame are reported as one total; beginFrame()
    // resets it.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
}

void Input::touchDown(std::int64_t id, glm::vec2 position, std::int64_t device) {
    Touch* touch = findTouch(id, device);
    // An id that is still listed, for instance because it ended earlier this frame, has its entry
    // restarted in place; a new one goes to the end, which keeps the list in touch-down order.
    if (touch == nullptr) touch = &touches_.emplace_back();
    *touch = Touch{id, device, position, glm::vec2(0.0f), Touch::Phase::Began};
}

void Input::touchMove(std::int64_t id, glm::vec2 position, std::int64_t device) {
    Touch* touch = findTouch(id, device);
    if (touch == nullptr || touch->phase == Touch::Phase::Ended) return;
    moveTouch(*touch, position);
    // A touch that began this frame stays Began although its position and delta change, so the
    // game still sees its start.
    if (touch->phase == Touch::Phase::Stationary) touch->phase = Touch::Phase::Moved;
}

void Input::touchUp(std::int64_t id, glm::vec2 position, std::int64_t device) {
    Touch* touch = findTouch(id, device);
    if (touch == nullptr || touch->phase == Touch::Phase::Ended) return;
    // The last stretch up to the lift counts as movement, so the delta is complete in the frame
    // that reports Ended.
    moveTouch(*touch, position);
    touch->phase = Touch::Phase::Ended;
}

// --- Gyroscope ---

glm::vec3 Input::gyroscopeRotationRate() const { return gyroscopeEnabled_ ? gyroscopeRate_ : glm::vec3(0.0f); }

// --- Game controllers ---

Input::Gamepad& Input::gamepadWithId(std::int32_t id) {
    const auto found =
        std::find_if(gamepads_.begin(), gamepads_.end(), [id](const Gamepad& pad) { return pad.id == id; });
    if (found != gamepads_.end()) return *found;
    // Created on demand, so an axis or button event works even if it arrives before the connection
    // event. Adding an element can move the others, so do not keep the returned reference across
    // calls.
    Gamepad& pad = gamepads_.emplace_back();
    pad.id = id;
    return pad;
}

bool Input::anyGamepadHolds(std::string_view keyName) const {
    return std::any_of(gamepads_.begin(), gamepads_.end(),
                       [keyName](const Gamepad& pad) { return contains(pad.heldButtons, keyName); });
}

void Input::releaseGamepadButton(Gamepad& pad, std::size_t index) {
    // The name is moved out because keyUp() still needs it after the erase. Erasing first also
    // keeps this controller from counting as one that still holds the key.
    const std::string keyName = std::move(pad.heldButtons[index]);
    pad.heldButtons.erase(pad.heldButtons.begin() + static_cast<std::ptrdiff_t>(index));
    if (!anyGamepadHolds(keyName)) keyUp(keyName);  // another controller may still hold it
}

glm::vec2 Input::gamepadLeftStick() const {
    glm::vec2 stick{0.0f};
    for (const Gamepad& pad : gamepads_) {
        const glm::vec2 own{applyDeadZone(flag(pad.axes, GamepadAxis::LeftX), kStickDeadZone),
                            -applyDeadZone(flag(pad.axes, GamepadAxis::LeftY), kStickDeadZone)};
        // Takes both components from a single controller, never x from one and y from another. The
        // first controller wins a tie.
        if (glm::length(own) > glm::length(stick)) stick = own;
    }
    return stick;
}

void Input::gamepadConnected(std::int32_t id) { gamepadWithId(id); }

void Input::gamepadDisconnected(std::int32_t id) {
    const auto found =
        std::find_if(gamepads_.begin(), gamepads_.end(), [id](const Gamepad& pad) { return pad.id == id; });
    if (found == gamepads_.end()) return;
    while (!found->heldButtons.empty()) releaseGamepadButton(*found, found->heldButtons.size() - 1);
    // Comes after the buttons are released, since that loop still works on this entry.
    gamepads_.erase(found);
}

void Input::gamepadAxis(std::int32_t id, GamepadAxis axis, float value) {
    // A value that is not finite is dropped and the axis keeps its last good one.
    if (!std::isfinite(value)) return;
    flag(gamepadWithId(id).axes, axis) = std::clamp(value, -1.0f, 1.0f);
}

void Input::gamepadButton(std::int32_t id, std::string_view button, bool down) {
    // The button "dpleft" becomes the key "gamepad dpleft", the name the driving bindings look
    // for.
    const std::string keyName = std::string(kGamepadKeyPrefix) + std::string(button);
    Gamepad& pad = gamepadWithId(id);
    const auto held = std::find(pad.heldButtons.begin(), pad.heldButtons.end(), keyName);
    if (down) {
        if (held == pad.heldButtons.end()) pad.heldButtons.push_back(keyName);
        // When another controller already holds this button, keyDown() ignores the call, so the
        // game sees one press for both.
        keyDown(keyName);
    } else if (held != pad.heldButtons.end()) {
        // Reached only for a button recorded as held on this controller, so a stray release cannot
        // let go of a key held by another.
        releaseGamepadButton(pad, static_cast<std::size_t>(held - pad.heldButtons.begin()));
    }
}

}  // namespace ss
