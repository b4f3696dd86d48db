/*
 * Checks how sliders and toggles take values from code and from the pointer, and when they tell
 * their listeners. The fixtures build the controls with their visual parts and record listener
 * calls in `changes`, so a test can compare the exact sequence as well as the final state. Pointer
 * tests draw a frame first and then inject events at screen points worked out from the layout. On
 * the 1280 × 720 screen one canvas unit is one pixel, which keeps those sums simple.
 */
#include "UiFixture.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <cmath>
#include <limits>

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ValueCase {
    const char* name;
    float min;
    float max;
    bool whole;
    float input;
    float expected;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

// An infinite input clamps like a large number. In the reversed row the bounds are 10 and 0, and
// 11 must land on the nearer one, 10.
const ValueCase kValueCases[] = {
    {"InsideTheRange", 0.0f, 1.0f, false, 0.25f, 0.25f},
    {"AboveTheMaximum", 0.0f, 1.0f, false, 1.5f, 1.0f},
    {"BelowTheMinimum", 0.0f, 1.0f, false, -2.0f, 0.0f},
    {"WholeRoundsDown", 0.0f, 9.0f, true, 3.4f, 3.0f},
    {"WholeRoundsHalvesUp", 0.0f, 9.0f, true, 3.5f, 4.0f},
    {"WholeClampsAfterRounding", 0.0f, 9.0f, true, 12.0f, 9.0f},
    {"MinusInfinityClamps", 2.0f, 5.0f, true, -std::numeric_limits<float>::infinity(), 2.0f},
    {"ReversedRangeStillClamps", 10.0f, 0.0f, false, 11.0f, 10.0f},
};

// A horizontal slider 400 units wide at the bottom-left, with fill and handle as a scene would
// build it: the handle's parent is the drag area.
class SliderTest : public UiFixture {
protected:
    // Position, size and the corner pivot put the slider at x 100 to 500 and y 100 to 140, the
    // numbers that along() relies on.
    SliderTest() {
        Scene::BuildScope build(scene());
        GameObject& canvas = makeCanvas();
        GameObject& object = makePanel("Slider", canvas, {0, 0}, {100, 100}, {400, 40});
        GameObject& fill = makePanel("Fill", object, {0, 0}, {0, 0}, {0, 0});
        // Stretched over the slider, the area is also 400 wide, so an anchor fraction on the
        // handle equals a fraction of the slider.
        GameObject& handleArea = scene().createObject("Handle Slide Area", &object.transform());
        RectTransform::of(handleArea).stretchToParent();
        GameObject& handle = makePanel("Handle", handleArea, {0, 0}, {0, 0}, {20, 40});
        // makePanel() left the pivot at the corner. Centred, the handle straddles its anchor: at
        // value 0.5 it covers x 290 to 310.
        RectTransform::of(handle).pivot = {0.5f, 0.5f};
        slider = &object.addComponent<Slider>();
        slider->fillRect = fill.getComponent<RectTransform>();
        // The fill has no size of its own and takes it from its anchors: full height, and a width
        // that grows with anchorMax.x, 100 units at 0.25.
        RectTransform::of(fill).anchorMax = {0, 1};
        slider->handleRect = handle.getComponent<RectTransform>();
        // Added last, so nothing done while building ends up in `changes`.
        slider->onValueChanged.addListener([this](float value) { changes.push_back(value); });
    }

    // The screen point at `fraction` along the slider, on its middle line.
    glm::vec2 along(float fraction) const { return {100.0f + 400.0f * fraction, 120.0f}; }

    Slider* slider = nullptr;
    std::vector<float> changes;
};

class SliderValueTest : public SliderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValueTest, ValueIsClampedAndRoundedAsTheSliderSays) {
    const ValueCase& c = GetParam();
    // The range and rounding come before the value, because setValue() applies those in force when
    // it is called.
    slider->setMinValue(c.min);
    slider->setMaxValue(c.max);
    slider->setWholeNumbers(c.whole);
    slider->setValue(c.input);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    // The list may be empty when the result equals the value already held. Only the last entry
    // counts, since changing the range can notify too.
    EXPECT_TRUE(changes.empty() || changes.back() == c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Trace: 2.2 rounds to 2 and is reported, 2.4 and 2.0 change nothing, 5 is set silently, and the
// new maximum pulls 5 down to 4, which is reported.
TEST_F(SliderTest, ListenersRunOncePerChangeAndNotForTheSameValueOrWithoutNotify) {
    slider->setMaxValue(9.0f);
    slider->setWholeNumbers(true);
    slider->setValue(2.2f);
    slider->setValue(2.4f);  // rounds to the same 2
    slider->setValue(2.0f);
    slider->setValueWithoutNotify(5.0f);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    slider->setValue(std::nanf(""));  // refused
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    slider->setMaxValue(4.0f);  // the value follows the shrinking range
    EXPECT_THAT(changes, ElementsAre(2.0f, 4.0f));
}

// Right to left, the fill grows from the right edge: 0.75 covers 0.25 to 1, and the handle sits at
// 1 - 0.75 = 0.25.
TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->setValue(0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.25f);
    slider->direction = Slider::Direction::RightToLeft;
    slider->setValue(0.75f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMax.x, 0.25f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueUnderThePointer) {
    slider->setMaxValue(100.0f);
    slider->setWholeNumbers(true);
    frame();
    mouseDown(along(0.3f));
    EXPECT_FLOAT_EQ(slider->value(), 30.0f);
    // x is 402, so 302 of 400 units gives 75.5, which rounds up to 76.
    mouseMove(along(0.755f));
    EXPECT_FLOAT_EQ(slider->value(), 76.0f);
    mouseMove(along(1.5f));  // past the end
    mouseUp(along(1.5f));
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    EXPECT_THAT(changes, ElementsAre(30.0f, 76.0f, 100.0f));
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotMakeItJump) {
    slider->setValue(0.5f);
    frame();
    // The press is at x 308, inside the handle's 290 to 310. The slider must remember the offset
    // of 8, so moving to 408 puts the handle's centre at 400, which is (400 - 100) / 400 = 0.75.
    mouseDown(along(0.5f) + glm::vec2(8.0f, 0.0f));  // on the handle, right of its centre
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    mouseMove(along(0.75f) + glm::vec2(8.0f, 0.0f));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->setInteractable(false);
    frame();
    mouseDown(along(0.6f));
    mouseUp(along(0.6f));
    EXPECT_THAT(changes, IsEmpty());
}

class ToggleTest : public UiFixture {
protected:
    Toggle& makeToggle(const std::string& name, GameObject& parent, float x, ToggleGroup* group) {
        GameObject& object = makePanel(name, parent, {0, 0}, {x, 100}, {60, 60});
        GameObject& checkmark = makePanel(name + " Checkmark", object, {0, 0}, {0, 0}, {60, 60});
        // The checkmark covers the whole toggle; left as a target, it would take the pointer hit
        // in place of the toggle's own image.
        checkmark.getComponent<UiImage>()->raycastTarget = false;
        Toggle& toggle = object.addComponent<Toggle>();
        toggle.graphic = checkmark.getComponent<UiImage>();
        // New toggles start on. Switching off silently before joining the group lets several
        // members start off, and `changes` starts empty.
        toggle.setIsOnWithoutNotify(false);
        toggle.setGroup(group);
        // The name is captured by value because the listener outlives the parameter.
        toggle.onValueChanged.addListener([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }

    std::vector<std::string> changes;
};

TEST_F(ToggleTest, AClickFlipsItOnceAndTheCheckmarkFollows) {
    GameObject& canvas = makeCanvas();
    Toggle& toggle = makeToggle("Sound", canvas, 100, nullptr);
    frame();
    const UiImage& checkmark = *toggle.gameObject().transform().child(0).gameObject().getComponent<UiImage>();
    EXPECT_EQ(checkmark.toggleAlpha(), 0.0f);
    mouseClick(centreOf(toggle.gameObject()));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(checkmark.toggleAlpha(), 1.0f);
    mouseClick(centreOf(toggle.gameObject()));
    // Turns it back on without a call, so the setIsOn(true) below finds nothing to change and the
    // list keeps its two entries.
    toggle.setIsOnWithoutNotify(true);
    toggle.setIsOn(true);  // no change, no call
    EXPECT_THAT(changes, ElementsAre("Sound on", "Sound off"));
}

// Clicking Hard reports "Easy off" before "Hard on", so listeners hear of the old choice ending
// first. The second click on Hard adds no entry.
TEST_F(ToggleTest, InAGroupOneTurnsTheOthersOffAndTheLastOneStaysOn) {
    GameObject& canvas = makeCanvas();
    ToggleGroup& group = canvas.addComponent<ToggleGroup>();
    Toggle& easy = makeToggle("Easy", canvas, 100, &group);
    Toggle& hard = makeToggle("Hard", canvas, 300, &group);
    frame();
    mouseClick(centreOf(easy.gameObject()));
    mouseClick(centreOf(hard.gameObject()));
    mouseClick(centreOf(hard.gameObject()));  // the last one on stays on
    EXPECT_TRUE(hard.isOn());
    EXPECT_FALSE(easy.isOn());
    EXPECT_THAT(changes, ElementsAre("Easy on", "Easy off", "Hard on"));

    // With this set, a click may leave the group with no toggle on.
    group.allowSwitchOff = true;
    mouseClick(centreOf(hard.gameObject()));
    EXPECT_FALSE(hard.isOn());
}

}  // namespace
}  // namespace ss::testing
