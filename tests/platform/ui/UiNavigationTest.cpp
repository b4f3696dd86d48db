// The keyboard and the gamepad on a menu window (Play, a volume slider, a laps slider, Quit as its
// cancel button) over a HUD button in no window, with a quit dialog that Quit opens on a canvas
// above: each case plays a list of inputs as a player would, frame by frame, and checks where the
// focus is and what was pressed.
#include "UiFixture.h"

#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"

#include <fmt/format.h>

#include <optional>
#include <ostream>
#include <variant>

namespace ss::testing {
namespace {

// One thing the player does: tap a key or a controller button (down one frame, up the next), hold
// the left stick for some frames, or click the mouse on an empty spot.
struct Tap {
    std::string key;  // "gamepad …" names go through a controller
};
struct HoldStick {
    glm::vec2 stick;  // SDL's axes: y down
    int frames;
};
struct ClickEmpty {};
using Step = std::variant<Tap, HoldStick, ClickEmpty>;

struct NavigationCase {
    std::string name;
    std::vector<Step> steps;
    std::optional<std::string> focused;  // none: the focus does not show
    std::vector<std::string> journal;    // what the widgets' listeners wrote
    bool menuShown = true;

    friend void PrintTo(const NavigationCase& c, std::ostream* out) { *out << c.name; }
};

Tap tap(std::string key) { return {std::move(key)}; }

const NavigationCase kCases[] = {
    {"NothingPressedShowsNoFocus", {}, std::nullopt, {}},
    {"FirstKeyShowsTheFocusOnTheTopButton", {tap("down")}, "Play", {}},
    {"DownWalksTheWindow", {tap("down"), tap("down"), tap("down")}, "Laps", {}},
    {"UpStopsAtTheTop", {tap("down"), tap("down"), tap("up"), tap("up")}, "Play", {}},
    {"EnterPressesTheFocusedButton", {tap("down"), tap("return")}, "Play", {"Play"}},
    {"FirstEnterOnlyShowsTheFocus", {tap("return")}, "Play", {}},
    {"RightStepsAFractionSliderATwentieth",
     {tap("down"), tap("down"), tap("right"), tap("right")},
     "Volume",
     {"Volume 0.05", "Volume 0.1"}},
    {"LeftStepsAWholeNumberSliderByOne", {tap("down"), tap("down"), tap("down"), tap("left")}, "Laps", {"Laps 2"}},
    {"EscapePressesTheCancelButton", {tap("escape")}, std::nullopt, {"Quit"}},
    {"BackspaceToo", {tap("backspace")}, std::nullopt, {"Quit"}},
    {"TheDialogOnTopTakesTheFocus",
     {tap("escape"), tap("down"), tap("right"), tap("return")},
     "Leave",
     {"Quit", "Leave"}},
    {"TheCoveredWindowIsOutOfReach", {tap("escape"), tap("down"), tap("down"), tap("down")}, "Stay", {"Quit"}},
    {"EscapeClosesTheDialogAndTheFocusGoesBackToQuit",
     {tap("down"), tap("down"), tap("down"), tap("down"), tap("return"), tap("escape")},
     "Quit",
     {"Quit", "Stay"}},
    {"GamepadDpadAndA", {tap("gamepad dpdown"), tap("gamepad dpdown"), tap("gamepad a")}, "Volume", {}},
    {"GamepadAPressesAButton", {tap("gamepad dpdown"), tap("gamepad a")}, "Play", {"Play"}},
    {"GamepadBGoesBack", {tap("gamepad b")}, std::nullopt, {"Quit"}},
    {"GamepadDpadStepsASlider",
     {tap("gamepad dpdown"), tap("gamepad dpdown"), tap("gamepad dpright")},
     "Volume",
     {"Volume 0.05"}},
    // Pushed over, the stick shows the focus; held 0.4 s it moves on, then every 0.12 s.
    {"StickHeldDownRepeats", {HoldStick{{0.0f, 1.0f}, 33}}, "Laps", {}},
    {"StickInsideItsThresholdDoesNothing", {HoldStick{{0.0f, 0.4f}, 60}}, std::nullopt, {}},
    {"AMousePressHidesTheFocus", {tap("down"), ClickEmpty{}}, std::nullopt, {}},
    {"ButtonsInNoWindowAreForThePointerOnly", {tap("down"), tap("return"), tap("escape")}, std::nullopt, {}, false},
};

class UiNavigationTest : public UiFixture, public ::testing::WithParamInterface<NavigationCase> {
protected:
    UiNavigationTest() {
        Scene::BuildScope build(scene());
        GameObject& canvas = makeCanvas();
        makeButton("HUD Button", canvas, {0, 0}, {10, 10}, {100, 50}, journal);

        menu = &makePanel("Menu", canvas, {0, 1}, {32, -100}, {360, 400});
        makeButton("Play", *menu, {0, 1}, {20, -20}, {320, 64}, journal);
        Slider& volume = makePanel("Volume", *menu, {0, 1}, {20, -100}, {320, 48}).addComponent<Slider>();
        volume.onValueChanged.addListener([this](float v) { journal.push_back(fmt::format("Volume {}", v)); });
        Slider& laps = makePanel("Laps", *menu, {0, 1}, {20, -170}, {320, 48}).addComponent<Slider>();
        laps.setMaxValue(5.0f);
        laps.setWholeNumbers(true);
        laps.setValueWithoutNotify(3.0f);
        laps.onValueChanged.addListener([this](float v) { journal.push_back(fmt::format("Laps {}", v)); });
        Button& quit = makeButton("Quit", *menu, {0, 1}, {20, -240}, {320, 64}, journal);
        FocusScope& menuScope = menu->addComponent<FocusScope>();
        menuScope.cancelButton = quit;
        menuScope.focusColour = kFocusColour;

        GameObject& dialogs = makeCanvas("Dialogs", 5);
        GameObject& backdrop = makePanel("Backdrop", dialogs, {0, 0}, {0, 0}, {1280, 720});
        GameObject& dialog = makePanel("Dialog", backdrop, {0.5f, 0.5f}, {0, 0}, {500, 300});
        Button& stay = makeButton("Stay", dialog, {0, 0}, {20, 20}, {220, 64}, journal);
        makeButton("Leave", dialog, {1, 0}, {-20, 20}, {220, 64}, journal);
        dialog.addComponent<FocusScope>().cancelButton = stay;
        backdrop.setActive(false);
        quit.onClick.addListener([&backdrop] { backdrop.setActive(true); });
        stay.onClick.addListener([&backdrop] { backdrop.setActive(false); });
    }

    void play(const Step& step) {
        if (const auto* key = std::get_if<Tap>(&step)) {
            const bool pad = key->key.starts_with("gamepad ");
            const std::string name = pad ? key->key.substr(8) : key->key;
            for (const bool down : {true, false}) {
                inject([=](Input& in) {
                    if (pad) {
                        in.gamepadButton(0, name, down);
                    } else if (down) {
                        in.keyDown(name);
                    } else {
                        in.keyUp(name);
                    }
                });
                frame();
            }
        } else if (const auto* hold = std::get_if<HoldStick>(&step)) {
            inject([stick = hold->stick](Input& in) {
                in.gamepadAxis(0, Input::GamepadAxis::LeftX, stick.x);
                in.gamepadAxis(0, Input::GamepadAxis::LeftY, stick.y);
            });
            frames(hold->frames);
        } else {
            mouseClick({1200, 700});
        }
    }

    std::optional<std::string> focusedName() const {
        const GameObject* focused = ui->focusedObject();
        return focused ? std::optional<std::string>(focused->name()) : std::nullopt;
    }

    static constexpr glm::vec4 kFocusColour{0.99f, 0.56f, 0.17f, 1.0f};
    GameObject* menu = nullptr;
    std::vector<std::string> journal;
};

TEST_P(UiNavigationTest, PlaysTheSteps) {
    const NavigationCase& c = GetParam();
    menu->setActive(c.menuShown);
    frames(2);  // drawn once, as a player sees it before pressing anything
    for (const Step& step : c.steps) play(step);
    EXPECT_EQ(focusedName(), c.focused);
    EXPECT_EQ(journal, c.journal);
}

INSTANTIATE_TEST_SUITE_P(Steps, UiNavigationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NavigationCase>& info) { return info.param.name; });

class UiNavigationFrameTest : public UiNavigationTest {};

// Four bars of the window's focus colour frame the focused button, outside it.
TEST_F(UiNavigationFrameTest, TheFocusIsFramedInTheWindowsColour) {
    frames(2);
    const auto framed = [this] {
        std::vector<OverlayQuad> bars;
        for (const OverlayQuad& quad : quads()) {
            if (quad.colour == kFocusColour && quad.texture == nullptr) bars.push_back(quad);
        }
        return bars;
    };
    EXPECT_TRUE(framed().empty());
    play(tap("down"));
    const std::vector<OverlayQuad> bars = framed();
    ASSERT_EQ(bars.size(), 4u);
    // Play is 320 × 64 at (32 + 20, 100 + 20) from the top-left.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    for (const OverlayQuad& bar : bars) {
        low = glm::min(low, bar.position);
        high = glm::max(high, bar.position + bar.size);
    }
    EXPECT_LT(low.x, 52.0f);
    EXPECT_LT(low.y, 120.0f);
    EXPECT_GT(high.x, 372.0f);
    EXPECT_GT(high.y, 184.0f);
    EXPECT_LT(high.x - low.x, 340.0f);
}

}  // namespace
}  // namespace ss::testing
