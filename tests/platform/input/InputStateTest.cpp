/*
 * Feeds an Input by hand with key, mouse, touch, gyroscope and pad events and checks what it
 * reports in that frame and after the next one begins. Tests that look for edges call nextFrame()
 * first and query straight after the event, because edges and touch deltas belong to the frame in
 * which the event came. Where time only has to pass, runFrames() begins and updates whole frames,
 * which also moves the smoothed axis.
 */
#include "InputFixture.h"

namespace ss::testing {
namespace {

using Phase = Touch::Phase;

class InputStateTest : public InputFixture {
protected:
    // All three queries are checked together, so an edge that comes with the wrong held state
    // fails as well.
    void expectKey(const char* name, bool held, bool down, bool up) const {
        EXPECT_EQ(input.getKey(name), held) << name << " held";
        EXPECT_EQ(input.getKeyDown(name), down) << name << " down";
        EXPECT_EQ(input.getKeyUp(name), up) << name << " up";
    }
    // ASSERT needs a void function, so this can only use EXPECT, which does not stop front() from
    // running. Call it only while a touch is present.
    const Touch& onlyTouch() const {
        EXPECT_EQ(input.touchCount(), 1);
        return input.touches().front();
    }
};

TEST_F(InputStateTest, KeyDownAndUpAreEdgesOfOneFrameHeldIsEverythingBetween) {
    nextFrame();
    input.keyDown("n");
    expectKey("n", true, true, false);
    expectKey("c", false, false, false);

    // Holding needs no further events: the key stays held through three empty frames while its
    // down edge ends.
    runFrames(3);
    expectKey("n", true, false, false);

    nextFrame();
    input.keyUp("n");
    expectKey("n", false, false, true);

    nextFrame();
    expectKey("n", false, false, false);
}

TEST_F(InputStateTest, RepeatedPressesAndStrayReleasesGiveNoEdges) {
    // Pressed before the frame starts, so this press's own edge lies in the past and only the
    // second press could give one.
    input.keyDown("p");
    nextFrame();
    input.keyDown("p");
    expectKey("p", true, false, false);

    input.keyUp("escape");
    expectKey("escape", false, false, false);
}

TEST_F(InputStateTest, TapWithinOneFrameShowsBothEdges) {
    nextFrame();
    input.keyDown("space");
    input.keyUp("space");
    expectKey("space", false, true, true);
}

TEST_F(InputStateTest, MouseButtonsHaveEdgesLikeKeys) {
    nextFrame();
    input.pointerDown({10.0f, 20.0f}, 1);
    EXPECT_TRUE(input.getMouseButton(1));
    EXPECT_TRUE(input.getMouseButtonDown(1));
    EXPECT_FALSE(input.getMouseButton(0));

    nextFrame();
    EXPECT_FALSE(input.getMouseButtonDown(1));
    input.pointerUp({30.0f, 20.0f}, 1);
    EXPECT_TRUE(input.getMouseButtonUp(1));
    EXPECT_FALSE(input.getMouseButton(1));
    EXPECT_EQ(input.mousePosition(), glm::vec2(30.0f, 20.0f));

    input.pointerDown({0.0f, 0.0f}, Input::kMouseButtonCount);  // no such button: ignored
    EXPECT_FALSE(input.getMouseButton(Input::kMouseButtonCount));
    EXPECT_FALSE(input.getMouseButton(-1));
}

TEST_F(InputStateTest, TouchGoesThroughItsPhasesAndIsGoneAfterEnding) {
    nextFrame();
    input.touchDown(7, {100.0f, 200.0f});
    EXPECT_EQ(onlyTouch().phase, Phase::Began);
    EXPECT_EQ(onlyTouch().id, 7);

    nextFrame();
    EXPECT_EQ(onlyTouch().phase, Phase::Stationary);

    // Moves within a frame add up: from (100, 200) by way of (110, 190) to (115, 185) is a delta
    // of (15, -15), not just the last (5, -5).
    nextFrame();
    input.touchMove(7, {110.0f, 190.0f});
    input.touchMove(7, {115.0f, 185.0f});
    EXPECT_EQ(onlyTouch().phase, Phase::Moved);
    EXPECT_EQ(onlyTouch().deltaPosition, glm::vec2(15.0f, -15.0f));
    EXPECT_EQ(onlyTouch().position, glm::vec2(115.0f, 185.0f));

    nextFrame();
    EXPECT_EQ(onlyTouch().deltaPosition, glm::vec2(0.0f));
    // The release brings its own position, so lifting at x = 120 after 115 still counts as 5 of
    // movement. The ended touch stays listed until the next frame begins.
    input.touchUp(7, {120.0f, 185.0f});
    EXPECT_EQ(onlyTouch().phase, Phase::Ended);
    EXPECT_EQ(onlyTouch().deltaPosition, glm::vec2(5.0f, 0.0f));

    nextFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputStateTest, TouchesAreKeptApartByFingerAndSurface) {
    input.touchDown(1, {0.0f, 0.0f});
    input.touchDown(2, {50.0f, 0.0f});
    input.touchDown(1, {90.0f, 0.0f}, 4);  // same finger id on another surface
    ASSERT_EQ(input.touchCount(), 3);

    input.touchMove(2, {60.0f, 0.0f});
    input.touchMove(9, {0.0f, 0.0f});  // unknown finger: ignored
    EXPECT_EQ(input.touches()[0].position, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(input.touches()[1].position, glm::vec2(60.0f, 0.0f));
    EXPECT_EQ(input.touches()[2].position, glm::vec2(90.0f, 0.0f));
}

TEST_F(InputStateTest, GyroscopeReadsZeroUntilSwitchedOn) {
    // The rate is sent while the gyroscope is off and shows up after switching on without being
    // sent again, so Input must keep it.
    input.setGyroscopeRate({0.1f, 0.2f, 0.3f});
    EXPECT_EQ(input.gyroscopeRotationRate(), glm::vec3(0.0f));
    input.setGyroscopeEnabled(true);
    EXPECT_EQ(input.gyroscopeRotationRate(), glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(InputStateTest, GamepadButtonsReadAsKeysAndTheDpadSteers) {
    nextFrame();
    input.gamepadButton(1, "a", true);
    expectKey("gamepad a", true, true, false);

    // The raw axis jumps at once, the smoothed one needs updates: 40 frames of 1/60 s are about
    // 0.67 s, enough to arrive at exactly -1.
    input.gamepadButton(1, "dpleft", true);
    EXPECT_EQ(input.getAxisRaw(Input::kHorizontal), -1.0f);
    runFrames(40);
    EXPECT_EQ(input.getAxis(Input::kHorizontal), -1.0f);

    nextFrame();
    input.gamepadButton(1, "a", false);
    expectKey("gamepad a", false, false, true);
}

TEST_F(InputStateTest, AButtonHeldOnTwoPadsIsReleasedWhenTheLastLetsGo) {
    // Both pads feed the one key name, so the first release must not end it while the other pad
    // still holds the button.
    input.gamepadButton(1, "start", true);
    input.gamepadButton(2, "start", true);
    nextFrame();
    input.gamepadButton(1, "start", false);
    expectKey("gamepad start", true, false, false);

    input.gamepadDisconnected(2);  // unplugging releases what it held
    expectKey("gamepad start", false, false, true);
    EXPECT_EQ(input.gamepadCount(), 1);
}

TEST_F(InputStateTest, TouchDeviceFlagIsOffUnlessSet) {
    EXPECT_FALSE(input.isTouchDevice());
    input.setTouchDevice(true);
    EXPECT_TRUE(input.isTouchDevice());
}

}  // namespace
}  // namespace ss::testing
