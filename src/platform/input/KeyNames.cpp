/*
 * Turns SDL key codes and controller buttons into the lower-case names the game uses, and checks a
 * given name by looking it up in SDL, naming the result again and comparing the two, so that the
 * naming functions alone define what is valid.
 */
#include "platform/input/KeyNames.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <type_traits>

namespace ss {

static_assert(std::is_same_v<SDL_Keycode, std::int32_t>, "keyNameFromKeycode takes an SDL_Keycode");

namespace {

std::string asciiLowerCase(std::string_view text) {
    // Only ASCII letters change; the bytes of a UTF-8 key name pass through whatever the locale.
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool isKnownGamepadButtonName(std::string_view buttonName) {
    const std::string terminated(buttonName);
    const auto button = SDL_GameControllerGetButtonFromString(terminated.c_str());
    // SDL's button lookup ignores case, so "A" finds a button too; naming that button again gives
    // "gamepad a", which differs from "gamepad A" and rejects it.
    return button != SDL_CONTROLLER_BUTTON_INVALID &&
           gamepadButtonKeyName(button) == std::string(kGamepadKeyPrefix) + terminated;
}

}  // namespace

std::string keyNameFromKeycode(std::int32_t sdlKeycode) {
    if (sdlKeycode == SDLK_UNKNOWN) return {};
    return asciiLowerCase(SDL_GetKeyName(sdlKeycode));
}

std::string gamepadButtonKeyName(int sdlButton) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
    if (name == nullptr || *name == '\0') return {};
    return std::string(kGamepadKeyPrefix) + name;
}

bool isKnownKeyName(std::string_view name) {
    if (name.empty()) return false;
    if (name.starts_with(kGamepadKeyPrefix)) {
        return isKnownGamepadButtonName(name.substr(kGamepadKeyPrefix.size()));
    }
    // SDL's lookup ignores case and stops at a NUL; comparing the round trip with the full name
    // accepts only the canonical lower-case spelling.
    const std::string terminated(name);
    const SDL_Keycode key = SDL_GetKeyFromName(terminated.c_str());
    return key != SDLK_UNKNOWN && keyNameFromKeycode(key) == name;
}

}  // namespace ss
