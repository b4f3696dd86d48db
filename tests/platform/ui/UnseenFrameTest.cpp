// A device that shows no frames (headless) is handed no canvas quads, yet the canvases are laid
// out as on a screen: labels have their layout, and a press lands on the button under it.
#include "UiFixture.h"

#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace ss::testing {
namespace {

class UnseenFrameTest : public UiFixture {
protected:
    UnseenFrameTest() : UiFixture(Engine::Services{}, 1234, NullRenderDevice::Frames::Unseen) {
        GameObject& canvas = makeCanvas();
        button = &makeButton("Play", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80}, clicks);
        GameObject& caption = scene().createObject("Caption", &button->gameObject().transform());
        RectTransform::of(caption).sizeDelta = {200, 80};
        label = &caption.addComponent<Text>();
        label->setText("Play");
    }

    std::vector<std::string> clicks;
    Button* button = nullptr;
    Text* label = nullptr;
};

TEST_F(UnseenFrameTest, CanvasesAreLaidOutButWriteNoQuads) {
    frames(3);
    EXPECT_TRUE(quads().empty());
    EXPECT_EQ(label->layoutCount(), 1u);
    EXPECT_FALSE(label->glyphRun().glyphs.empty());
    mouseClick(centreOf(button->gameObject()));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

}  // namespace
}  // namespace ss::testing
