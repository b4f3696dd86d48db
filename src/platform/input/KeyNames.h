#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <string>
#include <string_view>

namespace ss {

// Keys are named as SDL names them, in lower case: "n", "escape", "space", "left", "f11",
// "left shift", "keypad 1". Game-controller buttons are "gamepad " + SDL's button name:
// "gamepad a", "gamepad start", "gamepad dpleft". None of this needs SDL to be initialised.

inline constexpr std::string_view kGamepadKeyPrefix = "gamepad ";

// The lower-case name of a keyboard key; empty for a key without a name.
std::string keyNameFromKeycode(SDL_Keycode key);

// "gamepad " + the button's name; empty for an invalid button.
std::string gamepadButtonKeyName(SDL_GameControllerButton button);

// True for exactly the names the two functions above produce (lower case, no stray blanks),
// so a configured or scripted key name can be checked before it is used.
bool isKnownKeyName(std::string_view name);

}  // namespace ss
