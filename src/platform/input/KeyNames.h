#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ss {

// Keys are named as SDL names them, in lower case: "n", "escape", "space", "left", "f11",
// "left shift", "keypad 1". Game-controller buttons are "gamepad " + SDL's button name:
// "gamepad a", "gamepad start", "gamepad dpleft". None of this needs SDL to be initialised.

inline constexpr std::string_view kGamepadKeyPrefix = "gamepad ";

// The lower-case name of a keyboard key, given as an SDL_Keycode; empty for a key without a name.
// The SDL types stay out of this header so that what includes it never sees SDL.
std::string keyNameFromKeycode(std::int32_t sdlKeycode);

// "gamepad " + the button's name, given as an SDL_GameControllerButton; empty for an invalid
// button.
std::string gamepadButtonKeyName(int sdlButton);

// True for exactly the names the two functions above produce (lower case, no stray blanks),
// so a configured or scripted key name can be checked before it is used.
bool isKnownKeyName(std::string_view name);

}  // namespace ss
