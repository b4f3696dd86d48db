#include "UiFixture.h"

#include "platform/ui/Overlay.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

// Draws a picture over the screen from onGUI at a depth, in the colour the overlay has with its
// own opacity, as a fading splash picture does; and notes which passes it saw.
class Splash : public Behaviour<Splash> {
public:
    int depth = 0;
    float alpha = 1.0f;
    Rect rect{0, 0, 100, 100};
    std::vector<GuiEventType>* passes = nullptr;

protected:
    void onGUI() override {
        Overlay& overlay = engine().findService<UiSystem>()->overlay();
        if (passes) passes->push_back(overlay.currentEvent().type);
        glm::vec4 colour = overlay.colour();
        colour.a = alpha;
        overlay.drawTexture(rect, nullptr, colour, depth);
        overlay.setColour({1, 0, 0, 1});  // lasts for the rest of this pass only
    }
};

class OverlayTest : public UiFixture {};

TEST_F(OverlayTest, LowerDepthsDrawOnTopAndEverythingGoesOverTheCanvases) {
    GameObject& canvas = makeCanvas();
    makePanel("Panel", canvas, {0, 0}, {0, 0}, {10, 10});
    for (int depth : {0, -1000, 5}) {
        Splash& splash = scene().createObject("Splash " + std::to_string(depth)).addComponent<Splash>();
        splash.depth = depth;
        splash.alpha = 0.5f;
        splash.rect = Rect{static_cast<float>(depth), 20, 640, 360};
    }
    frames(2);
    ASSERT_EQ(quads().size(), 4u);
    EXPECT_EQ(quads()[0].size, glm::vec2(10, 10));  // the canvas first
    EXPECT_EQ(quads()[1].position, glm::vec2(5, 20));
    EXPECT_EQ(quads()[2].position, glm::vec2(0, 20));
    EXPECT_EQ(quads()[3].position, glm::vec2(-1000, 20));  // lowest depth last, on top
    EXPECT_EQ(quads()[3].size, glm::vec2(640, 360));
    // The first to draw in the second frame still finds the overlay colour white: each pass resets it.
    EXPECT_EQ(quads()[2].colour, glm::vec4(1, 1, 1, 0.5f));
}

TEST_F(OverlayTest, PointerEventsGetPassesOfTheirOwnThatDrawNothing) {
    std::vector<GuiEventType> passes;
    Splash& splash = scene().createObject("Splash").addComponent<Splash>();
    splash.passes = &passes;
    frame();
    mouseDown({200, 200});
    mouseMove({250, 200});
    mouseUp({250, 200});
    EXPECT_THAT(passes, ElementsAre(GuiEventType::Repaint, GuiEventType::PointerDown, GuiEventType::Repaint,
                                    GuiEventType::PointerDrag, GuiEventType::Repaint, GuiEventType::PointerUp,
                                    GuiEventType::Repaint));
    EXPECT_EQ(quads().size(), 1u);
    EXPECT_EQ(ui->overlay().pendingCount(), 0u);
}

}  // namespace
}  // namespace ss::testing
