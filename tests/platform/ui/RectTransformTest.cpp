#include "UiFixture.h"

namespace ss::testing {
namespace {

class RectTransformTest : public UiFixture {
protected:
    RectTransformTest() : canvas(makeCanvas()) {}

    GameObject& canvas;
};

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentWithTheirMargins) {
    GameObject& window = makePanel("window", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    GameObject& body = scene().createObject("body", &window.transform());
    RectTransform& rect = RectTransform::of(body);
    rect.stretchToParent();
    rect.sizeDelta = {-40, -100};      // 20 in on each side, 50 top and bottom ...
    rect.anchoredPosition = {0, -10};  // ... moved down by 10
    const Rect local = rect.rect();
    EXPECT_FLOAT_EQ(local.width, 560.0f);
    EXPECT_FLOAT_EQ(local.height, 300.0f);
    const auto corners = rect.worldCorners();  // screen pixels, bottom-left first
    EXPECT_FLOAT_EQ(corners[0].x, 640.0f - 280.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 360.0f - 150.0f - 10.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 640.0f + 280.0f);
}

TEST_F(RectTransformTest, LocalPositionIsThePivotRelativeToTheParentsPivot) {
    // A board row anchored at its board's top edge and moved by local position, as the race board does.
    GameObject& board = makePanel("board", canvas, {0.5f, 0.5f}, {0, 0}, {400, 600});
    GameObject& row = makePanel("row", board, {0.5f, 1.0f}, {0, -20}, {380, 60});
    RectTransform& rect = *row.getComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect.localPosition().y, 300.0f - 20.0f);
    rect.setLocalPosition({0, -160});
    EXPECT_FLOAT_EQ(rect.localPosition().y, -160.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -460.0f);
    EXPECT_FLOAT_EQ(rect.worldCorners()[2].y, 360.0f - 160.0f);  // pivot at the top edge
}

TEST_F(RectTransformTest, AnObjectOnNoCanvasHasNoScreenPlace) {
    GameObject& loose = scene().createObject("loose");
    RectTransform& rect = RectTransform::of(loose);
    Affine2D toScreen;
    EXPECT_FALSE(rect.localToScreen(toScreen));
    EXPECT_FLOAT_EQ(rect.rect().width, 100.0f);
    EXPECT_EQ(rect.worldCorners()[2], glm::vec2(0.0f));
}

}  // namespace
}  // namespace ss::testing
