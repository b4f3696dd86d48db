/*
 * Checks the names by which the game refers to keys and gamepad buttons. Each table entry is
 * tested both ways: the SDL code must give the name, and isKnownKeyName must accept that same
 * name. The last test covers spellings that must be refused.
 */
#include "platform/input/KeyNames.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

namespace ss {
namespace {

TEST(KeyNamesTest, KeycodesMapToSdlNamesInLowerCaseAndAreKnown) {
    const std::pair<SDL_Keycode, const char*> table[] = {
        {SDLK_n, "n"},
        {SDLK_c, "c"},
        {SDLK_p, "p"},
        {SDLK_w, "w"},
        {SDLK_1, "1"},
        {SDLK_ESCAPE, "escape"},
        {SDLK_SPACE, "space"},
        {SDLK_RETURN, "return"},
        {SDLK_UP, "up"},
        {SDLK_LEFT, "left"},
        {SDLK_F11, "f11"},
        {SDLK_F12, "f12"},
        {SDLK_LSHIFT, "left shift"},
        {SDLK_KP_1, "keypad 1"},
    };
    for (const auto& [key, name] : table) {
        EXPECT_EQ(keyNameFromKeycode(key), name);
        EXPECT_TRUE(isKnownKeyName(name)) << name;
    }
    // A code without a name gives an empty string, which isKnownKeyName refuses in the last test.
    EXPECT_EQ(keyNameFromKeycode(SDLK_UNKNOWN), "");
}

TEST(KeyNamesTest, GamepadButtonsArePrefixedAndKnown) {
    const std::pair<SDL_GameControllerButton, const char*> table[] = {
        {SDL_CONTROLLER_BUTTON_A, "gamepad a"},
        {SDL_CONTROLLER_BUTTON_START, "gamepad start"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "gamepad dpleft"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "gamepad rightshoulder"},
    };
    // The "gamepad " prefix keeps button names apart from keyboard names: "a" is a key and
    // "gamepad a" a button.
    for (const auto& [button, name] : table) {
        EXPECT_EQ(gamepadButtonKeyName(button), name);
        EXPECT_TRUE(isKnownKeyName(name)) << name;
    }
    EXPECT_EQ(gamepadButtonKeyName(SDL_CONTROLLER_BUTTON_INVALID), "");
}

TEST(KeyNamesTest, OnlyTheCanonicalSpellingIsKnown) {
    // The last entry holds a zero character after "n". Its explicit length keeps all three
    // characters, so a comparison that stopped at the zero would wrongly accept it as the key "n".
    const std::string rejected[] = {
        "",        "Left",     "ESCAPE",    " left",         "left ",      "nitro",
        "gamepad", "gamepad ", "gamepad A", "gamepad bogus", "gamepad  a", std::string("n\0x", 3),
    };
    for (const std::string& name : rejected) EXPECT_FALSE(isKnownKeyName(name)) << '"' << name << '"';
}

}  // namespace
}  // namespace ss
