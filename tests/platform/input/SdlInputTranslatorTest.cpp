/*
 * Checks the translation of SDL events into calls on Input. Helper functions build the events,
 * send() passes them to the translator, and assertions read the outcome from the fixture's input
 * object. The translator converts window units and finger fractions into pixels with the origin at
 * the bottom left, and turns key and button codes into names. It can also hold events back for a
 * later frame, so tests of that behaviour call its beginFrame() after the one of Input.
 */
#include "InputFixture.h"
#include "platform/input/SdlInputTranslator.h"

#include <SDL_events.h>

#include <algorithm>

namespace ss::testing {
namespace {

// SDL events built by hand, as SDL would deliver them; SDL itself is never initialised.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

// A mouse motion or button event at window position (x, y).
SDL_Event mouseEvent(Uint32 type, Sint32 x, Sint32 y, Uint8 button = 0) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so only the member that belongs to the event type is filled in.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, measured from the top left,
// not in window units.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event controllerAxis(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = which;
    // SDL stores the axis as a byte in the event, hence the cast from the enum.
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

SDL_Event controllerButton(SDL_JoystickID which, SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = which;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// For an added device SDL puts the device index in which; for a removed one it puts the joystick
// instance id.
SDL_Event controllerDevice(Uint32 type, Sint32 which) {
    SDL_Event event{};
    event.type = type;
    event.cdevice.which = which;
    return event;
}

class SdlInputTranslatorTest : public InputFixture {
protected:
    SdlInputTranslatorTest() {
        // A high-DPI window: 400 x 300 window units, 800 x 600 pixels.
        translator.setWindowGeometry({400, 300}, {800, 600});
    }
    // Hands the event over at once without starting a frame; tests call nextFrame() where a frame
    // boundary matters.
    void send(const SDL_Event& event) { translator.handle(event, input); }

    SdlInputTranslator translator{log};
};

TEST_F(SdlInputTranslatorTest, KeysArriveByLowerCaseNameAndRepeatsAreIgnored) {
    nextFrame();
    send(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    EXPECT_TRUE(input.getKeyDown("left"));
    EXPECT_EQ(input.getAxisRaw(Input::kHorizontal), -1.0f);

    nextFrame();
    // The repeat flag marks an event produced by holding the key, which must not count as a new
    // press.
    send(keyEvent(SDL_KEYDOWN, SDLK_LEFT, 1));
    EXPECT_FALSE(input.getKeyDown("left"));
    send(keyEvent(SDL_KEYUP, SDLK_LEFT));
    EXPECT_TRUE(input.getKeyUp("left"));
    EXPECT_FALSE(input.getKey("left"));

    send(keyEvent(SDL_KEYDOWN, SDLK_UNKNOWN));  // a key without a name is dropped
    // The escape key shows that dropping a nameless key does not stop later events.
    send(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(input.getKeyDown("escape"));
}

// Two taps of a key inside one slow frame: the second tap, and everything after it, arrives in
// the next frame, so each tap is one edge the game sees.
TEST_F(SdlInputTranslatorTest, ASecondPressInOneFrameWaitsForTheNextFrame) {
    nextFrame();
    send(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    send(keyEvent(SDL_KEYUP, SDLK_LEFT));
    // The first press and release went through at once. This second press is held back, and the
    // two events after it queue behind it even though the return key was not pressed before.
    send(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
    send(keyEvent(SDL_KEYUP, SDLK_LEFT));
    send(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_TRUE(input.getKeyDown("left"));
    EXPECT_FALSE(input.getKey("left"));
    EXPECT_FALSE(input.getKeyDown("return")) << "a key after the held-back press keeps its place behind it";

    // The order matters: nextFrame() clears the edges of the old frame, then the translator
    // delivers the held-back events. The other way round, their edges would be cleared before the
    // test could see them.
    const auto handOn = [&] {
        nextFrame();
        translator.beginFrame(input);
    };
    handOn();
    EXPECT_TRUE(input.getKeyDown("left"));
    EXPECT_TRUE(input.getKeyUp("left"));
    EXPECT_TRUE(input.getKeyDown("return"));

    handOn();
    EXPECT_FALSE(input.getKeyDown("left"));
    EXPECT_FALSE(input.getKeyDown("return"));
    // No release of the return key was sent, so it stays held although its press edge is over.
    EXPECT_TRUE(input.getKey("return"));

    // Controller buttons alike; a press of another button in the same frame is not held back.
    send(controllerButton(0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
    send(controllerButton(0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
    send(controllerButton(0, SDL_CONTROLLER_BUTTON_A, true));
    // This is the second press of the same button in this frame, so it waits, while the A button
    // before it has already gone through.
    send(controllerButton(0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
    EXPECT_TRUE(input.getKeyDown("gamepad a"));
    handOn();
    EXPECT_TRUE(input.getKeyDown("gamepad dpdown"));
    EXPECT_FALSE(input.getKeyDown("gamepad a"));
}

TEST_F(SdlInputTranslatorTest, MouseIsConvertedToPixelsWithTheOriginBottomLeft) {
    send(mouseEvent(SDL_MOUSEMOTION, 100, 50));
    // The scale is 800 / 400 = 2 and y is flipped: x = 100 * 2 = 200 and y = (300 - 50) * 2 = 500.
    EXPECT_EQ(input.mousePosition(), glm::vec2(200.0f, 500.0f));

    nextFrame();
    send(mouseEvent(SDL_MOUSEMOTION, 110, 60));
    EXPECT_EQ(input.mouseDelta(), glm::vec2(20.0f, -20.0f));  // moving down the window is negative y

    // Window y 300 is the bottom edge, so the press lands at the pixel origin. The right button
    // has number 1 in Input, unlike in SDL.
    send(mouseEvent(SDL_MOUSEBUTTONDOWN, 0, 300, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.getMouseButtonDown(1));
    EXPECT_EQ(input.mousePosition(), glm::vec2(0.0f, 0.0f));
    send(mouseEvent(SDL_MOUSEBUTTONUP, 0, 300, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.getMouseButtonUp(1));
}

TEST_F(SdlInputTranslatorTest, WheelHonoursFlippedScrolling) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = 1.0f;
    // A flipped direction means the amounts have the opposite sign, so 1 must arrive as -1.
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    send(event);
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f, -1.0f));
}

TEST_F(SdlInputTranslatorTest, ResizeKeepsThePixelScale) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The event carries only the new size in window units. Keeping the scale of 2 makes the window
    // 1600 x 1200 pixels, so its top left corner is at y = 1200.
    event.window.data1 = 800;
    event.window.data2 = 600;
    send(event);
    send(mouseEvent(SDL_MOUSEMOTION, 0, 0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(0.0f, 1200.0f));
}

TEST_F(SdlInputTranslatorTest, MouseEventsCopiedFromFingersAreDropped) {
    // SDL repeats each finger as a mouse; only the finger may reach the game, or a tap would
    // press a widget twice.
    SDL_Event press = mouseEvent(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT);
    // SDL marks mouse events made from touches with this special mouse id, which is how they can
    // be told from a real mouse.
    press.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event move = mouseEvent(SDL_MOUSEMOTION, 20, 20);
    move.motion.which = SDL_TOUCH_MOUSEID;
    send(press);
    send(move);
    EXPECT_FALSE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mouseDelta(), glm::vec2(0.0f));
}

TEST_F(SdlInputTranslatorTest, FingersAreConvertedFromWindowFractionsToPixels) {
    nextFrame();
    send(finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
    ASSERT_EQ(input.touchCount(), 1);
    // x = 0.25 * 800 = 200 and y = (1 - 0.25) * 600 = 450.
    EXPECT_EQ(input.touches()[0].position, glm::vec2(200.0f, 450.0f));
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Began);

    nextFrame();
    send(finger(SDL_FINGERMOTION, 3, 0.25f, 0.5f));
    // The finger moves down to y = (1 - 0.5) * 600 = 300, a change of 300 - 450 = -150.
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(0.0f, -150.0f));
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Moved);

    nextFrame();
    send(finger(SDL_FINGERUP, 3, 0.25f, 0.5f));
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Ended);
    // A lifted finger stays listed as Ended for the rest of its frame, so the game can see it, and
    // goes when the next one starts.
    nextFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTranslatorTest, ControllerAxesAndButtonsFeedInputUntilItIsRemoved) {
    send(controllerAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    EXPECT_EQ(input.getAxis(Input::kHorizontal), 1.0f);
    // The negative range of a 16-bit value is one larger than the positive, yet both ends must
    // give exactly full deflection.
    send(controllerAxis(7, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    EXPECT_EQ(input.getAxis(Input::kHorizontal), -1.0f);
    send(controllerAxis(7, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    EXPECT_EQ(input.getAxis(Input::kVertical), -1.0f);
    send(controllerAxis(7, SDL_CONTROLLER_AXIS_MAX, 32767));  // out of range: dropped

    nextFrame();
    send(controllerButton(7, SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(input.getKeyDown("gamepad a"));

    nextFrame();
    // The stick, the trigger and the button are all still active here. Removal alone must produce
    // the key-up edge and bring the axes back to zero.
    send(controllerDevice(SDL_CONTROLLERDEVICEREMOVED, 7));
    EXPECT_TRUE(input.getKeyUp("gamepad a"));
    EXPECT_EQ(input.getAxis(Input::kHorizontal), 0.0f);
    EXPECT_EQ(input.getAxis(Input::kVertical), 0.0f);
}

TEST_F(SdlInputTranslatorTest, ControllerThatCannotBeOpenedIsReportedNotFatal) {
    send(controllerDevice(SDL_CONTROLLERDEVICEADDED, 0));  // SDL is not running here
    EXPECT_EQ(input.gamepadCount(), 0);
    // Searches all captured lines, so other log output does not disturb the check.
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.find("Could not open game controller 0") != std::string::npos;
    }));
}

TEST_F(SdlInputTranslatorTest, SensorUpdatesSetTheGyroscopeRate) {
    SDL_Event event{};
    event.type = SDL_SENSORUPDATE;
    event.sensor.data[0] = 0.5f;
    event.sensor.data[1] = -0.25f;
    event.sensor.data[2] = 2.0f;
    send(event);
    // The gyroscope is switched on only after the event, so a rate received earlier must still be
    // readable.
    input.setGyroscopeEnabled(true);
    EXPECT_EQ(input.gyroscopeRotationRate(), glm::vec3(0.5f, -0.25f, 2.0f));
}

}  // namespace
}  // namespace ss::testing
