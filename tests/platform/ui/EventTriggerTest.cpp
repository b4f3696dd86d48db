/*
 * Checks that an EventTrigger on a button calls its entries for presses, releases and the events
 * around them. Presses arrive in two ways: as touch or mouse input handled by a frame, or as
 * direct pointerDown and pointerUp calls on the UI. The callbacks append words to a list, and each
 * test compares that list with the expected order, so a missing, repeated or misplaced call shows
 * up.
 */
#include "UiFixture.h"

#include "platform/ui/EventTrigger.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for a car that hooks its nitro switch onto the on-screen button when it is made.
class NitroSwitch : public Behaviour<NitroSwitch> {
public:
    void nitroOn() { journal->push_back("nitro on"); }
    void nitroOff() { journal->push_back("nitro off"); }

    // Must be set before any event reaches the switch, as both handlers dereference it unchecked.
    // It points at the fixture's list, which outlives a destroyed car.
    std::vector<std::string>* journal = nullptr;
};

class EventTriggerTest : public UiFixture {
protected:
    EventTriggerTest() {
        GameObject& canvas = makeCanvas();
        button = &makePanel("Nitro Button", canvas, {1, 0}, {-50, 50}, {120, 120});
        trigger = &button->addComponent<EventTrigger>();
        frame();
    }

    // Appends the press and release entries, bound to the switch, as the car does at run time.
    void hookUp(NitroSwitch& nitro) {
        EventTrigger::Entry on;
        on.eventID = EventTriggerType::PointerDown;
        // Binds the component together with a member function rather than a plain lambda, which
        // lets the entry fall silent once the switch is destroyed.
        on.callback.addListener(nitro, &NitroSwitch::nitroOn);
        EventTrigger::Entry off;
        off.eventID = EventTriggerType::PointerUp;
        off.callback.addListener(nitro, &NitroSwitch::nitroOff);
        // The list takes copies, so the local entries may go out of scope while their listeners
        // keep working.
        trigger->triggers.push_back(on);
        trigger->triggers.push_back(off);
    }

    std::vector<std::string> journal;
    GameObject* button = nullptr;
    EventTrigger* trigger = nullptr;
};

TEST_F(EventTriggerTest, EntriesAppendedAtRunTimeFireOnPressAndRelease) {
    NitroSwitch& nitro = scene().createObject("Car").addComponent<NitroSwitch>();
    nitro.journal = &journal;
    hookUp(nitro);
    const glm::vec2 centre = centreOf(*button);
    // The release below uses the same touch id, 7, which ties it to this press.
    inject([centre](Input& in) { in.touchDown(7, centre); });
    frame();
    frames(3);  // held: nothing more
    EXPECT_THAT(journal, ElementsAre("nitro on"));
    inject([centre](Input& in) { in.touchUp(7, centre); });
    frame();
    EXPECT_THAT(journal, ElementsAre("nitro on", "nitro off"));
}

TEST_F(EventTriggerTest, ScriptedPressAndReleaseWorkTheEntries) {
    std::vector<std::string> events;
    for (auto type : {EventTriggerType::PointerEnter, EventTriggerType::PointerDown, EventTriggerType::PointerUp,
                      EventTriggerType::PointerClick, EventTriggerType::PointerExit}) {
        // The type is captured by value because the loop variable changes with each pass; the list
        // is captured by reference so that all five entries write to one.
        trigger->add(type, [&events, type](const PointerEventData&) {
            events.push_back(std::to_string(static_cast<int>(type)));
        });
    }
    EXPECT_EQ(ui->pointerDown(*button), std::nullopt);
    // A call that works returns nullopt, a refused one the reason. Refused calls fire nothing,
    // which is why the list ends with five events and not more.
    EXPECT_THAT(ui->pointerDown(*button), ::testing::Optional(std::string("a press already holding it")));
    EXPECT_EQ(ui->pointerUp(*button), std::nullopt);
    EXPECT_THAT(ui->pointerUp(*button), ::testing::Optional(std::string("no press holding it")));
    // enter, down, up, click, exit: as a finger tapping it
    EXPECT_THAT(events, ElementsAre("0", "2", "3", "4", "1"));
}

TEST_F(EventTriggerTest, AReleaseReachesThePressedObjectWhereverThePointerIs) {
    std::vector<std::string> events;
    trigger->add(EventTriggerType::PointerUp, [&events](const PointerEventData&) { events.push_back("up"); });
    trigger->add(EventTriggerType::PointerClick, [&events](const PointerEventData&) { events.push_back("click"); });
    mouseDown(centreOf(*button));
    // The pointer leaves the button while held. The release still goes to the pressed object, but
    // no click follows, since the pointer is no longer over it.
    mouseMove({10, 700});
    mouseUp({10, 700});
    EXPECT_THAT(events, ElementsAre("up"));
}

TEST_F(EventTriggerTest, EntriesOfADestroyedCarGoSilent) {
    GameObject& car = scene().createObject("Car");
    NitroSwitch& nitro = car.addComponent<NitroSwitch>();
    nitro.journal = &journal;
    hookUp(nitro);
    engine.destroy(car);
    // A frame passes between the destruction and the press. Nothing here removes the two entries,
    // so silence must come from the listeners noticing that their target is gone.
    frame();
    ui->pointerDown(*button);
    ui->pointerUp(*button);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(EventTriggerTest, AnEntryAppendedByACallbackRunsFromTheNextEventOn) {
    std::vector<std::string> events;
    trigger->add(EventTriggerType::PointerDown, [&](const PointerEventData&) {
        events.push_back("first");
        // Extends the list of entries from inside one of them, while that event is still being
        // delivered.
        trigger->add(EventTriggerType::PointerDown, [&events](const PointerEventData&) { events.push_back("added"); });
    });
    ui->pointerDown(*button);
    // The button has to be released first, or the second press would be refused as already held.
    ui->pointerUp(*button);
    EXPECT_THAT(events, ElementsAre("first"));
    ui->pointerDown(*button);
    // The second press runs the original entry and the one added by the first press. It also adds
    // another, which again has to wait for a later event.
    EXPECT_THAT(events, ElementsAre("first", "first", "added"));
}

}  // namespace
}  // namespace ss::testing
