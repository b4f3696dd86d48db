/*
 * Checks how Input turns keys, on-screen controls, gamepads and the mouse into axis values. Tests
 * feed events into the input object of the fixture and read the result through getAxis, getAxisRaw
 * and getPlatformAxis. Keys and on-screen controls ramp over time, so they need update() calls
 * before they settle, while gamepad and mouse readings change at once. Within a frame,
 * beginFrame() comes first, then events, then update().
 */
#include "InputFixture.h"

#include <cmath>
#include <limits>

namespace ss::testing {
namespace {

using Control = Input::Control;
using PadAxis = Input::GamepadAxis;

// Twice the ramp time, so an axis has surely settled. At 60 fps a ramp of 20 frames moves 1/20 =
// 0.05 per frame.
constexpr int kLongEnough = 40;  // frames; the ramp takes 1/3 s = 20 frames

class InputAxisTest : public InputFixture {};

struct KeyCase {
    const char* key;
    std::string_view axis;
    float direction;
};

TEST_F(InputAxisTest, EveryBoundKeyRampsToExactlyFullAndBackToExactlyZero) {
    const KeyCase cases[] = {
        {"right", Input::kHorizontal, 1.0f}, {"d", Input::kHorizontal, 1.0f}, {"left", Input::kHorizontal, -1.0f},
        {"a", Input::kHorizontal, -1.0f},    {"up", Input::kVertical, 1.0f},  {"w", Input::kVertical, 1.0f},
        {"down", Input::kVertical, -1.0f},   {"s", Input::kVertical, -1.0f},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Multiplying by the direction makes a negative axis read as positive, so one check serves
        // both directions.
        const auto expectPartway = [&] {
            const float towardsFull = input.getAxis(c.axis) * c.direction;
            EXPECT_GT(towardsFull, 0.0f);
            EXPECT_LT(towardsFull, 1.0f);
        };
        // Compares exactly, not within a tolerance: a ramp that stopped near the end value or
        // overshot it would fail here.
        const auto expectSettledAt = [&](float value) {
            runFrames(kLongEnough);
            EXPECT_EQ(input.getAxis(c.axis), value);
            EXPECT_EQ(input.getPlatformAxis(c.axis), value);
        };

        nextFrame();
        input.keyDown(c.key);
        input.update(kDt);
        expectPartway();
        // The raw reading jumps to full on the first frame, while the smoothed one is still on its
        // way.
        EXPECT_EQ(input.getAxisRaw(c.axis), c.direction);
        expectSettledAt(c.direction);

        nextFrame();
        input.keyUp(c.key);
        input.update(kDt);
        expectPartway();
        // Ending at exactly zero also lets the next key start from rest, since the cases share one
        // input object.
        expectSettledAt(0.0f);
    }
}

TEST_F(InputAxisTest, ReversingSnapsThroughZeroInsteadOfCrawlingBack) {
    input.keyDown("right");
    runFrames(kLongEnough);
    ASSERT_EQ(input.getAxis(Input::kHorizontal), 1.0f);

    nextFrame();
    input.keyUp("right");
    input.keyDown("left");
    input.update(kDt);
    // The axis was at 1, yet one frame after the reversal it reads one ramp step from zero on the
    // other side, -0.05. Without the snap it would still be positive.
    EXPECT_FLOAT_EQ(input.getAxis(Input::kHorizontal), -SmoothedAxis::kSensitivity * kDt);

    runFrames(kLongEnough);
    EXPECT_EQ(input.getAxis(Input::kHorizontal), -1.0f);
}

TEST_F(InputAxisTest, OppositeKeysTogetherCancel) {
    input.keyDown("right");
    input.keyDown("a");
    runFrames(kLongEnough);
    EXPECT_EQ(input.getAxis(Input::kHorizontal), 0.0f);
    EXPECT_EQ(input.getAxisRaw(Input::kHorizontal), 0.0f);
}

TEST_F(InputAxisTest, ABrokenFrameTimeDoesNotMoveTheAxis) {
    input.keyDown("up");
    // The key is held, so a valid frame time would move the axis. Letting NaN into the smoothed
    // value would spoil every later step computed from it.
    input.update(std::numeric_limits<float>::quiet_NaN());
    input.update(-1.0f);
    EXPECT_EQ(input.getAxis(Input::kVertical), 0.0f);
}

TEST_F(InputAxisTest, HeldAxisWinsOverEveryReadingUntilFreed) {
    input.keyDown("right");
    runFrames(kLongEnough);

    // The hold replaces all three readings, including the raw and platform ones, although the key
    // is still down.
    ASSERT_TRUE(input.holdAxis(Input::kHorizontal, -0.5f));
    runFrames(1);
    EXPECT_EQ(input.getAxis(Input::kHorizontal), -0.5f);
    EXPECT_EQ(input.getAxisRaw(Input::kHorizontal), -0.5f);
    EXPECT_EQ(input.getPlatformAxis(Input::kHorizontal), -0.5f);

    input.freeAxis(Input::kHorizontal);
    EXPECT_EQ(input.getAxis(Input::kHorizontal), 1.0f);  // the keyboard kept smoothing underneath
}

TEST_F(InputAxisTest, HoldAxisClampsDrivingAxesAndRefusesNonsense) {
    EXPECT_TRUE(input.holdAxis(Input::kVertical, -3.0f));
    // The value -3 is clamped to the end of the range, whereas the non-finite values below are
    // refused outright.
    EXPECT_EQ(input.getAxis(Input::kVertical), -1.0f);

    EXPECT_FALSE(input.holdAxis(Input::kVertical, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(input.holdAxis(Input::kVertical, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(input.getAxis(Input::kVertical), -1.0f);  // the earlier hold stands

    EXPECT_FALSE(input.holdAxis("Steering", 0.5f));
    EXPECT_FALSE(input.holdAxis("horizontal", 0.5f));  // names are case-sensitive
}

TEST_F(InputAxisTest, UnknownAxisReadsZeroAndWarnsOnce) {
    EXPECT_EQ(input.getAxis("Horizonal"), 0.0f);
    EXPECT_EQ(input.getAxisRaw("Horizonal"), 0.0f);
    // Two reads of the same unknown name, through different methods, leave a single log line.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("\"Horizonal\""), std::string::npos);
    EXPECT_FALSE(Input::isKnownAxisName("Horizonal"));
    EXPECT_TRUE(Input::isKnownAxisName("Mouse ScrollWheel"));
}

TEST_F(InputAxisTest, OnScreenBrakeHeldFullyReachesExactlyMinusOne) {
    // An on-screen control ramps like a key, so the axis needs frames to reach its end value.
    input.pressControl(Control::Brake);
    runFrames(kLongEnough);
    EXPECT_EQ(input.getAxis(Input::kVertical), -1.0f);
    EXPECT_EQ(input.getPlatformAxis(Input::kVertical), 0.0f);  // on-screen controls are not the platform's

    input.releaseControl(Control::Brake);
    runFrames(kLongEnough);
    EXPECT_EQ(input.getAxis(Input::kVertical), 0.0f);
}

TEST_F(InputAxisTest, OnScreenControlsCombineWithKeysWithinFullRange) {
    struct Case {
        Control control;
        const char* key;
        float expected;
    };
    const Case cases[] = {
        {Control::SteerRight, "right", 1.0f},  // same way twice is still full, not 2
        {Control::SteerLeft, "right", 0.0f},   // opposite ways cancel
        {Control::Throttle, "s", 0.0f},
        {Control::Throttle, "w", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        input.pressControl(c.control);
        input.keyDown(c.key);
        runFrames(kLongEnough);
        // The steering controls act on the horizontal axis; the other control in the table acts on
        // the vertical one.
        const std::string_view axis =
            c.control == Control::SteerLeft || c.control == Control::SteerRight ? Input::kHorizontal : Input::kVertical;
        EXPECT_EQ(input.getAxis(axis), c.expected);
        EXPECT_EQ(input.getAxisRaw(axis), c.expected);
        // Releasing both sources and letting the axis settle keeps one case from leaking into the
        // next.
        input.releaseControl(c.control);
        input.keyUp(c.key);
        runFrames(kLongEnough);
    }
}

TEST_F(InputAxisTest, GamepadAnalogAxesUseDeadZoneAndReachFullRange) {
    struct Case {
        PadAxis padAxis;
        float value;
        std::string_view axis;
        float expected;
    };
    // A stick value of 0.6 gives 0.5 if the dead zone is 0.2 and the rest is stretched linearly:
    // (0.6 - 0.2) / (1 - 0.2) = 0.5. The stretch lets the axis start from zero at the edge of the
    // dead zone and still reach 1.
    const Case cases[] = {
        {PadAxis::LeftX, 0.15f, Input::kHorizontal, 0.0f},  // resting stick noise
        {PadAxis::LeftX, 0.6f, Input::kHorizontal, 0.5f},   // rescaled past the dead zone
        {PadAxis::LeftX, 1.0f, Input::kHorizontal, 1.0f},      {PadAxis::LeftX, -1.0f, Input::kHorizontal, -1.0f},
        {PadAxis::LeftY, -1.0f, Input::kVertical, 1.0f},  // stick up is throttle
        {PadAxis::LeftY, 1.0f, Input::kVertical, -1.0f},       {PadAxis::TriggerRight, 1.0f, Input::kVertical, 1.0f},
        {PadAxis::TriggerLeft, 1.0f, Input::kVertical, -1.0f}, {PadAxis::TriggerLeft, 0.05f, Input::kVertical, 0.0f},
        {PadAxis::RightX, 1.0f, Input::kHorizontal, 0.0f},  // the right stick drives nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.padAxis));
        SCOPED_TRACE(c.value);
        // No frame runs between the event and the reads, so analog values must take effect without
        // smoothing. The pad is also used without a preceding gamepadConnected call.
        input.gamepadAxis(3, c.padAxis, c.value);
        EXPECT_FLOAT_EQ(input.getAxis(c.axis), c.expected);
        EXPECT_FLOAT_EQ(input.getAxisRaw(c.axis), c.expected);
        EXPECT_FLOAT_EQ(input.getPlatformAxis(c.axis), c.expected);
        // Input keeps the last value of a pad axis until a new one arrives, so it is centred
        // before the next case.
        input.gamepadAxis(3, c.padAxis, 0.0f);
    }
}

TEST_F(InputAxisTest, TheSourcePushedFurthestWins) {
    input.keyDown("left");
    runFrames(1);  // keyboard at -0.05
    input.gamepadAxis(1, PadAxis::LeftX, 0.6f);
    // The result is the reading with the larger magnitude, not a sum: 0.5 beats -0.05, and below
    // -1 beats 0.5.
    EXPECT_FLOAT_EQ(input.getAxis(Input::kHorizontal), 0.5f);

    runFrames(kLongEnough);  // keyboard at -1
    EXPECT_EQ(input.getAxis(Input::kHorizontal), -1.0f);
}

TEST_F(InputAxisTest, UnpluggedGamepadLeavesNoAxisBehind) {
    input.gamepadConnected(5);
    input.gamepadAxis(5, PadAxis::TriggerRight, 1.0f);
    ASSERT_EQ(input.getAxis(Input::kVertical), 1.0f);
    // No event returns the trigger to rest, so disconnecting has to clear its last value.
    input.gamepadDisconnected(5);
    EXPECT_EQ(input.getAxis(Input::kVertical), 0.0f);
    EXPECT_EQ(input.gamepadCount(), 0);
}

TEST_F(InputAxisTest, MouseAxesFollowThisFramesMovement) {
    input.pointerMove({100.0f, 100.0f});  // the first position is no movement
    EXPECT_EQ(input.getAxis(Input::kMouseX), 0.0f);

    nextFrame();
    input.pointerMove({106.0f, 97.0f});
    input.pointerMove({110.0f, 95.0f});
    // Movements within a frame add up: 6 + 4 = 10 across and -3 - 2 = -5 in height.
    EXPECT_FLOAT_EQ(input.getAxis(Input::kMouseX), 10.0f * Input::kMouseAxisScale);
    EXPECT_FLOAT_EQ(input.getAxis(Input::kMouseY), -5.0f * Input::kMouseAxisScale);
    input.scroll({0.0f, 2.0f});
    EXPECT_FLOAT_EQ(input.getAxis(Input::kMouseScrollWheel), 2.0f * Input::kMouseAxisScale);

    // Mouse movement and scrolling belong to one frame, so starting the next resets them without
    // any new event.
    nextFrame();
    EXPECT_EQ(input.getAxis(Input::kMouseX), 0.0f);
    EXPECT_EQ(input.getAxis(Input::kMouseScrollWheel), 0.0f);

    input.pointerDown({500.0f, 500.0f});  // a press elsewhere places the pointer, it does not drag it
    EXPECT_EQ(input.getAxis(Input::kMouseX), 0.0f);
    EXPECT_EQ(input.mousePosition(), glm::vec2(500.0f, 500.0f));
}

}  // namespace
}  // namespace ss::testing
