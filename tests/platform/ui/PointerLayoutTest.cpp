/*
 * Checks where canvas widgets land on screens of different sizes, and which widget a mouse or
 * finger then reaches. Buttons write their names to a list when clicked, and the tests compare
 * that list, in order, with what they expect. The layout tests leave the first frame to each test,
 * so that widgets it adds are laid out too, while the dispatch tests start with a frame already
 * run. Quads are measured from the top-left of the screen and pointer positions from the
 * bottom-left, so y is turned over between them.
 */
#include "UiFixture.h"

#include "platform/core/Math.h"

#include <cmath>
#include <vector>

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ScreenCase {
    const char* name;
    glm::ivec2 screen;
    float scale;            // pixels per canvas unit
    glm::vec2 quadTopLeft;  // the top-right button's quad, pixels from the top-left
};

// A desktop window, a portrait phone and a high-resolution display, all with the layout made for
// 1280 × 720: the button anchored 20 units in from the top-right corner keeps that margin.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

// The left edge is the screen width less margin and button width, both scaled: 1280 - 20 - 200 =
// 1060, and 2560 - 2 * 220 = 2120. The portrait phone keeps scale 1 because the width and height
// ratios cancel out: sqrt(720/1280 * 1280/720) = 1.
const ScreenCase kScreens[] = {
    {"Desktop1280x720", {1280, 720}, 1.0f, {1060.0f, 20.0f}},
    {"PortraitPhone720x1280", {720, 1280}, 1.0f, {500.0f, 20.0f}},
    {"Display2560x1440", {2560, 1440}, 2.0f, {2120.0f, 40.0f}},
};

class PointerLayoutTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    PointerLayoutTest() {
        setScreen(GetParam().screen.x, GetParam().screen.y);
        canvas = &makeCanvas();
        topRight = &makeButton("TopRight", *canvas, {1, 1}, {-20, -20}, {200, 80}, clicks);
    }

    std::vector<std::string> clicks;
    GameObject* canvas = nullptr;
    Button* topRight = nullptr;
};

TEST_P(PointerLayoutTest, TopRightButtonLandsInTheCornerAndTakesAClickAtItsCentre) {
    const ScreenCase& c = GetParam();
    frame();
    // Stops the test here if the quad is missing, since the lines below index into the list.
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_NEAR(quads()[0].position.x, c.quadTopLeft.x, 0.01f);
    EXPECT_NEAR(quads()[0].position.y, c.quadTopLeft.y, 0.01f);
    EXPECT_NEAR(quads()[0].size.x, 200.0f * c.scale, 0.01f);
    EXPECT_NEAR(quads()[0].size.y, 80.0f * c.scale, 0.01f);
    EXPECT_FLOAT_EQ(canvas->getComponent<Canvas>()->scaleFor(glm::vec2(c.screen)), c.scale);

    const glm::vec2 centre = centreOf(topRight->gameObject());
    EXPECT_NEAR(centre.x, c.quadTopLeft.x + 100.0f * c.scale, 0.01f);
    // Pointer y counts up from the bottom, so the quad's top and half its height come off the
    // screen height: 720 - 20 - 40 = 660 on the desktop.
    EXPECT_NEAR(centre.y, static_cast<float>(c.screen.y) - c.quadTopLeft.y - 40.0f * c.scale, 0.01f);
    mouseClick(centre);
    EXPECT_THAT(clicks, ElementsAre("TopRight"));
}

// A canvas that needs 1100 × 620 units keeps them on a narrow or upright screen by shrinking,
// and scales as before wherever the blend already gives that much room.
TEST(CanvasMinimumSize, ShrinksTheScaleOnlyWhereTheScreenLeavesLessRoom) {
    Canvas canvas;
    canvas.minimumSize = {1100.0f, 620.0f};
    // The unshrunk scale is the geometric mean of the width and height ratios to 1280 × 720. For
    // 2960 × 1080 that is about 1.86, which leaves only 580 units of height, so the height
    // decides: 1080 / 620. For 1080 × 2400 it is about 1.68, which leaves 644 units of width, so
    // the width decides: 1080 / 1100.
    const struct {
        glm::vec2 screen;
        float scale;
    } cases[] = {{{1280, 720}, 1.0f},
                 {{2560, 1440}, 2.0f},
                 {{1024, 768}, std::sqrt(0.8f * 768.0f / 720.0f)},  // the blend leaves room: unchanged
                 {{720, 1280}, 720.0f / 1100.0f},
                 {{1080, 2400}, 1080.0f / 1100.0f},
                 {{2960, 1080}, 1080.0f / 620.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.screen.x, c.screen.y}));
        EXPECT_FLOAT_EQ(canvas.scaleFor(c.screen), c.scale);
        const glm::vec2 room = canvas.rectFor(c.screen).size();
        // The side that decided the scale comes out at exactly its minimum, so a hundredth of a
        // unit is allowed for rounding.
        EXPECT_GE(room.x, 1100.0f - 0.01f);
        EXPECT_GE(room.y, 620.0f - 0.01f);
    }
}

TEST_P(PointerLayoutTest, ClickOnOverlappingWidgetsGoesToTheLaterSibling) {
    makeButton("Cover", *canvas, {1, 1}, {-60, -40}, {200, 80}, clicks);
    frame();
    // Measured in units from the top-right corner of the screen, the first button spans 20 to 220
    // across and 20 to 100 down, and the cover 60 to 260 and 40 to 120. The first button's centre,
    // at 120 and 60, therefore lies under the cover.
    const glm::vec2 overlap = centreOf(topRight->gameObject());
    mouseClick(overlap);
    EXPECT_THAT(clicks, ElementsAre("Cover"));

    // Where only the first one lies, it takes the click.
    const auto corners = topRight->gameObject().getComponent<RectTransform>()->worldCorners();
    // Corner 2 is the top-right one. Five units in from it is 25 units from both screen edges,
    // short of where the cover begins; the step is scaled because corners are in pixels.
    mouseClick(corners[2] - glm::vec2(5.0f * GetParam().scale));
    EXPECT_THAT(clicks, ElementsAre("Cover", "TopRight"));
}

TEST_P(PointerLayoutTest, AGraphicThatIsNoRaycastTargetLetsThePressThrough) {
    // The label has the button's own rectangle and is the later sibling, so it would take the
    // press if it were a raycast target.
    GameObject& label = makePanel("Label", *canvas, {1, 1}, {-20, -20}, {200, 80});
    label.getComponent<UiImage>()->raycastTarget = false;
    frame();
    mouseClick(centreOf(topRight->gameObject()));
    EXPECT_THAT(clicks, ElementsAre("TopRight"));
}

INSTANTIATE_TEST_SUITE_P(Screens, PointerLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

class PointerDispatchTest : public UiFixture {
protected:
    PointerDispatchTest() {
        canvas = &makeCanvas();
        left = &makeButton("Left", *canvas, {0, 0}, {100, 100}, {200, 100}, clicks);
        right = &makeButton("Right", *canvas, {0, 0}, {600, 100}, {200, 100}, clicks);
        frame();
    }

    std::vector<std::string> clicks;
    GameObject* canvas = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
};

// Only the widgets under the press and the release count. Leaving the button while the press is
// held and coming back before the release still gives a click.
TEST_F(PointerDispatchTest, AClickNeedsPressAndReleaseOverTheSameWidget) {
    mouseDown(centreOf(left->gameObject()));
    mouseUp(centreOf(right->gameObject()));
    mouseClick({1000, 600});  // on nothing
    EXPECT_THAT(clicks, IsEmpty());
    mouseDown(centreOf(left->gameObject()));
    mouseMove(centreOf(right->gameObject()));
    mouseMove(centreOf(left->gameObject()));
    mouseUp(centreOf(left->gameObject()));
    EXPECT_THAT(clicks, ElementsAre("Left"));
}

TEST_F(PointerDispatchTest, PressAndReleaseWithinOneFrameIsAClick) {
    const glm::vec2 at = centreOf(left->gameObject());
    // Each mouse helper runs a frame of its own, so both events are injected together to reach the
    // UI in a single frame.
    inject([at](Input& in) {
        in.pointerDown(at);
        in.pointerUp(at);
    });
    frame();
    EXPECT_THAT(clicks, ElementsAre("Left"));
}

TEST_F(PointerDispatchTest, ButtonShowsHighlightedPressedAndDisabledTints) {
    const UiImage& image = *left->getComponent<UiImage>();
    EXPECT_EQ(left->state(), Selectable::State::Normal);
    mouseMove(centreOf(left->gameObject()));
    EXPECT_EQ(left->state(), Selectable::State::Highlighted);
    EXPECT_EQ(image.tint(), left->colours.highlighted);
    mouseDown(centreOf(left->gameObject()));
    EXPECT_EQ(left->state(), Selectable::State::Pressed);
    EXPECT_EQ(image.tint(), left->colours.pressed);
    mouseUp(centreOf(left->gameObject()));
    // The disabled tint is expected at once, with no frame in between.
    left->setInteractable(false);
    EXPECT_EQ(image.tint(), left->colours.disabled);
    mouseClick(centreOf(left->gameObject()));
    EXPECT_THAT(clicks, ElementsAre("Left"));  // only the click made while interactable
}

TEST_F(PointerDispatchTest, TouchesPressTheirOwnWidgetsAtTheSameTime) {
    const glm::vec2 a = centreOf(left->gameObject());
    const glm::vec2 b = centreOf(right->gameObject());
    inject([a](Input& in) { in.touchDown(1, a); });
    frame();
    inject([b](Input& in) { in.touchDown(2, b); });
    frame();
    EXPECT_EQ(left->state(), Selectable::State::Pressed);
    EXPECT_EQ(right->state(), Selectable::State::Pressed);
    // The fingers lift in the opposite order to their presses, so the list shows that each release
    // is matched to its own touch id and clicks that finger's widget.
    inject([b](Input& in) { in.touchUp(2, b); });
    frame();
    inject([a](Input& in) { in.touchUp(1, a); });
    frame();
    EXPECT_THAT(clicks, ElementsAre("Right", "Left"));
    // A lifted finger leaves no highlight behind, unlike a mouse that still rests on the button.
    EXPECT_EQ(left->state(), Selectable::State::Normal);
}

TEST_F(PointerDispatchTest, HiddenWidgetsAreNotDrawnAndTakeNoPress) {
    left->gameObject().setActive(false);
    frame();
    EXPECT_EQ(quads().size(), 1u);
    mouseClick(centreOf(left->gameObject()));
    // Switches off the component only. The canvas object stays active, yet its widgets must
    // neither draw nor take presses.
    canvas->getComponent<Canvas>()->setEnabled(false);
    frame();
    EXPECT_THAT(quads(), IsEmpty());
    mouseClick(centreOf(right->gameObject()));
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(PointerDispatchTest, ARotatedWidgetIsHitWhereItIsDrawn) {
    // Turned a quarter turn about its centre: 100 wide and 200 tall on the screen.
    RectTransform& rect = *left->getComponent<RectTransform>();
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {400, 400};
    left->transform().setLocalRotation(math::euler(0.0f, 0.0f, 90.0f));
    frame();
    ASSERT_EQ(quads().size(), 2u);
    // Only the size of the angle matters here, so either direction of turn passes.
    EXPECT_NEAR(std::abs(quads()[0].rotation), 90.0f, 1e-3f);
    // The button is 200 × 100 about (400, 400). Unturned it spans x 300 to 500 and y 350 to 450;
    // turned, x 350 to 450 and y 300 to 500. Only this first point is within the turned one.
    mouseClick({400, 480});  // inside the turned rectangle, outside the unturned one
    mouseClick({480, 400});  // the other way round
    EXPECT_THAT(clicks, ElementsAre("Left"));
}

TEST_F(PointerDispatchTest, LaterCanvasesAndHigherSortOrdersDrawAndTakePressesOnTop) {
    GameObject& popup = makeCanvas("Popup", 5);
    makeButton("PopupButton", popup, {0, 0}, {100, 100}, {200, 100}, clicks);
    // Made last but with the lowest sort order, so its button must lose to the others on the same
    // spot: sort order outranks the order of creation.
    GameObject& background = makeCanvas("Background", -1);
    makeButton("BackgroundButton", background, {0, 0}, {100, 100}, {200, 100}, clicks);
    frame();
    mouseClick(centreOf(left->gameObject()));
    EXPECT_THAT(clicks, ElementsAre("PopupButton"));
    // The popup and background buttons cover only the left button, so the right one is still found
    // through both canvases.
    EXPECT_EQ(ui->objectAt(centreOf(right->gameObject())), &right->gameObject());
}

}  // namespace
}  // namespace ss::testing
