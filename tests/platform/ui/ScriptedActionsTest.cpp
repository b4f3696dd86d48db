/*
 * Runs scripted clicks, presses, slider drags and toggle switches against one prepared scene, and
 * checks that each is either carried out as a player's would be or refused with the right reason.
 * Each row of the case table names an action, an object, the expected refusal and the expected
 * journal. The fixture builds the objects and hooks listeners that write to the journal, act()
 * passes the row to the UI system, and the test compares both results. The journal shows that an
 * accepted action reached its listeners and that a refused one left no trace there.
 */
#include "UiFixture.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <cmath>
#include <optional>

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

enum class Action { Click, Press, Slider, Toggle };

// One row of the table. Click and Press ignore the value, so their rows hold 0.
struct ActionCase {
    const char* name;
    Action action;
    const char* object;
    float value;                         // slider value, or 1 / 0 for a toggle
    std::optional<std::string> refusal;  // none: carried out
    std::vector<std::string> journal;    // what the listeners wrote
};

void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

// The sound toggle starts on, so a click switches it off, while setting it to 1 changes nothing
// and must not notify. A drag to 3 is clamped to the slider's end and reported as 1. The refusals
// are compared word for word, so rewording one in the UI system means changing it here.
const ActionCase kCases[] = {
    {"ClickAButton", Action::Click, "Play", 0, std::nullopt, {"Play"}},
    {"ClickAButtonsLabelReachesTheButton", Action::Click, "Play Label", 0, std::nullopt, {"Play"}},
    {"ClickANonInteractableButton", Action::Click, "Locked", 0, "a button that is not interactable", {}},
    {"ClickAHiddenButton", Action::Click, "Hidden", 0, "an object that is not shown", {}},
    {"ClickAButtonOnNoCanvas", Action::Click, "Loose", 0, "an object on no shown canvas", {}},
    {"ClickAButtonOnASwitchedOffCanvas", Action::Click, "Off Canvas Button", 0, "an object on no shown canvas", {}},
    {"ClickAPanel", Action::Click, "Panel", 0, "no button or toggle on it", {}},
    {"ClickAToggle", Action::Click, "Sound", 0, std::nullopt, {"Sound off"}},
    {"PressAPanel", Action::Press, "Panel", 0, "no button, toggle, slider or event trigger on it", {}},
    {"PressAndReleaseAButtonIsAClick", Action::Press, "Play", 0, std::nullopt, {"Play"}},
    {"DragASlider", Action::Slider, "Volume", 0.7f, std::nullopt, {"Volume 0.7"}},
    {"DragASliderPastItsEnd", Action::Slider, "Volume", 3.0f, std::nullopt, {"Volume 1"}},
    {"DragASliderToNotANumber", Action::Slider, "Volume", std::nanf(""), "a value that is not a number", {}},
    {"DragAGauge", Action::Slider, "Gauge", 0.5f, "a slider that is not interactable", {}},
    {"DragAButton", Action::Slider, "Play", 0.5f, "no slider on it", {}},
    {"SwitchAToggleOff", Action::Toggle, "Sound", 0, std::nullopt, {"Sound off"}},
    {"SwitchAToggleToWhatItIs", Action::Toggle, "Sound", 1, std::nullopt, {}},
    {"SwitchOffTheLastToggleOfAGroup", Action::Toggle, "Only Choice", 0, "a toggle group that keeps one toggle on", {}},
    {"SwitchAButton", Action::Toggle, "Play", 1, "no toggle on it", {}},
    // A panel drawn over a button takes the press a player aims at it; a script's does no better.
    {"ClickACoveredButton", Action::Click, "Covered", 0, "it under \"Cover\", which takes a press on it", {}},
    {"PressACoveredButton", Action::Press, "Covered", 0, "it under \"Cover\", which takes a press on it", {}},
    {"DragACoveredSlider", Action::Slider, "Covered Volume", 0.5f, "it under \"Cover\", which takes a press on it", {}},
    {"ClickAButtonUnderAGlassPane", Action::Click, "Under Glass", 0, std::nullopt, {"Under Glass"}},
};

class ScriptedActionsTest : public UiFixture, public ::testing::WithParamInterface<ActionCase> {
protected:
    ScriptedActionsTest() {
        // Lives to the end of the constructor, so the whole scene is made within it.
        Scene::BuildScope build(scene());
        GameObject& canvas = makeCanvas();
        Button& play = makeButton("Play", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80}, journal);
        // Lies over the middle of its button and handles no click itself. A click on either object
        // must reach the button, so a widget's own child does not count as covering it.
        makePanel("Play Label", play.gameObject(), {0.5f, 0.5f}, {0, 0}, {180, 60});
        makeButton("Locked", canvas, {0, 0}, {10, 10}, {100, 50}, journal).setInteractable(false);
        makeButton("Hidden", canvas, {0, 0}, {10, 100}, {100, 50}, journal).gameObject().setActive(false);
        makePanel("Panel", canvas, {1, 1}, {0, 0}, {100, 100});

        GameObject& loose = scene().createObject("Loose");
        loose.addComponent<Button>();
        GameObject& offCanvas = makeCanvas("Off Canvas");
        makeButton("Off Canvas Button", offCanvas, {0, 0}, {0, 0}, {50, 50}, journal);
        // Disables the canvas component but leaves the object active, which is why its button is
        // refused for its canvas and not as an object that is not shown.
        offCanvas.getComponent<Canvas>()->setEnabled(false);

        Slider& volume = makePanel("Volume", canvas, {0, 1}, {0, 0}, {300, 40}).addComponent<Slider>();
        volume.onValueChanged.addListener([this](float value) { journal.push_back(fmt::format("Volume {}", value)); });
        makePanel("Gauge", canvas, {0, 1}, {0, -50}, {300, 40}).addComponent<Slider>().setInteractable(false);

        Toggle& sound = makePanel("Sound", canvas, {1, 0}, {0, 0}, {50, 50}).addComponent<Toggle>();
        sound.onValueChanged.addListener([this](bool on) { journal.push_back(on ? "Sound on" : "Sound off"); });
        ToggleGroup& group = canvas.addComponent<ToggleGroup>();
        // The only member of its group, so switching it off would leave no toggle on, which the
        // group does not allow.
        makePanel("Only Choice", canvas, {1, 0}, {-60, 0}, {50, 50}).addComponent<Toggle>().setGroup(&group);

        // Drawn later, on top: a panel over a button and a slider, and one the pointer goes through.
        makeButton("Covered", canvas, {0.5f, 0}, {0, 10}, {120, 50}, journal);
        Slider& covered = makePanel("Covered Volume", canvas, {0.5f, 0}, {0, 70}, {120, 30}).addComponent<Slider>();
        // The drag is expected to be refused with an empty journal; this listener would give away
        // a value that changed all the same.
        covered.onValueChanged.addListener(
            [this](float value) { journal.push_back(fmt::format("Covered {}", value)); });
        // Spans 100 units to each side of the middle and from 0 to 110 above the bottom edge. That
        // takes in the button, at 10 to 60, and the slider, at 70 to 100, so neither has a free
        // spot.
        makePanel("Cover", canvas, {0.5f, 0}, {0, 0}, {200, 110});
        makeButton("Under Glass", canvas, {0.5f, 1}, {0, -10}, {120, 50}, journal);
        // Covers the button under it completely, but is no raycast target, so the press goes
        // through.
        makePanel("Glass", canvas, {0.5f, 1}, {0, 0}, {200, 80}).getComponent<UiImage>()->raycastTarget = false;
    }

    UiRefusal act(const ActionCase& c) {
        // The search takes in inactive objects, so that the hidden button is found and the refusal
        // comes from the UI system.
        GameObject* object = scene().findIncludingInactive(c.object);
        // Matches no refusal in the table, so a misspelt object name fails the test instead of
        // passing as a refusal.
        if (object == nullptr) return "the test scene lacks the object";
        switch (c.action) {
            case Action::Click: return ui->click(*object);
            case Action::Press: {
                // A refused press ends the action: no release is sent for a press that never
                // happened.
                if (UiRefusal refusal = ui->pointerDown(*object)) return refusal;
                return ui->pointerUp(*object);
            }
            case Action::Slider: return ui->setSliderByDrag(*object, c.value);
            case Action::Toggle: return ui->setToggle(*object, c.value != 0.0f);
        }
        // Each action returns from the switch; this return only covers a value outside the enum.
        return std::nullopt;
    }

    std::vector<std::string> journal;
};

TEST_P(ScriptedActionsTest, ActsAsAPlayerWouldOrSaysWhatStoodInTheWay) {
    const ActionCase& c = GetParam();
    // Gives the new scene one frame before the action is tried on it.
    frame();
    EXPECT_EQ(act(c), c.refusal);
    EXPECT_EQ(journal, c.journal);
}

INSTANTIATE_TEST_SUITE_P(Actions, ScriptedActionsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ss::testing
