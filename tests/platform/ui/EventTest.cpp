/*
 * Checks how an Event calls its listeners: member functions bound to a component, targets that
 * have been destroyed or copied from a template, and lists that change during a call. A component
 * that records its calls serves as the target, and the fixture supplies the scene, the frames and
 * the templates.
 */
#include "UiFixture.h"

#include "platform/ui/Event.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A listener target: counts its calls and remembers the values.
class Counter : public Behaviour<Counter> {
public:
    void hit() { ++hits; }
    void take(float value) { values.push_back(value); }

    int hits = 0;
    std::vector<float> values;
};

class EventTest : public UiFixture {};

TEST_F(EventTest, ListenersBoundToAComponentCallItWithAndWithoutTheArguments) {
    Counter& counter = scene().createObject("target").addComponent<Counter>();
    Event<float> changed;
    changed.addListener(counter, &Counter::take);
    // Binding through a Ref works like binding to the component itself, and a method without
    // parameters simply drops the event's value.
    changed.addListener(Ref<Counter>(counter), &Counter::hit);
    changed.invoke(0.5f);
    changed.invoke(2.0f);
    EXPECT_THAT(counter.values, ElementsAre(0.5f, 2.0f));
    EXPECT_EQ(counter.hits, 2);
}

TEST_F(EventTest, AListenerWhoseTargetWasDestroyedStaysSilent) {
    GameObject& target = scene().createObject("target");
    Counter& counter = target.addComponent<Counter>();
    Event<> clicked;
    clicked.addListener(counter, &Counter::hit);
    int others = 0;
    clicked.addListener([&others] { ++others; });
    engine.destroy(target);
    frame();  // destruction happens at the end of the frame
    clicked.invoke();
    EXPECT_EQ(others, 1);
    // The listener of the destroyed target is skipped, not removed, so the count still includes
    // it.
    EXPECT_EQ(clicked.listenerCount(), 2u);
}

TEST_F(EventTest, ACopiedTemplateCallsItsOwnCopyOfTheTarget) {
    GameObject& original = engine.templates().createObject("Panel");
    Counter& originalCounter = original.addComponent<Counter>();
    GameObject& buttonObject = engine.templates().createObject("Button", &original.transform());
    Button& originalButton = buttonObject.addComponent<Button>();
    // The listener points from the button to a component on its parent. Instantiating the panel
    // must redirect that link to the copied parent; otherwise the copied button would count on the
    // template.
    originalButton.onClick.addListener(originalCounter, &Counter::hit);

    GameObject& copy = engine.instantiate(original);
    Button& copiedButton = *copy.transform().child(0).gameObject().getComponent<Button>();
    copiedButton.onClick.invoke();
    EXPECT_EQ(copy.getComponent<Counter>()->hits, 1);
    EXPECT_EQ(originalCounter.hits, 0);
}

TEST_F(EventTest, ListenersChangingTheListDuringAnInvokeTakeEffectAfterIt) {
    Event<> event;
    std::vector<std::string> calls;
    // Each run of this listener adds one more. The second invoke therefore calls "first" and the
    // "added" from the first invoke, while the one added during the second waits.
    event.addListener([&] {
        calls.push_back("first");
        event.addListener([&] { calls.push_back("added"); });
    });
    event.invoke();
    EXPECT_THAT(calls, ElementsAre("first"));
    event.invoke();
    EXPECT_THAT(calls, ElementsAre("first", "first", "added"));

    calls.clear();
    // Clearing also silences the listeners further down in the invoke under way, so "never" does
    // not appear even once.
    Event<> clearing;
    clearing.addListener([&] {
        calls.push_back("clears");
        clearing.removeAllListeners();
    });
    clearing.addListener([&] { calls.push_back("never"); });
    clearing.invoke();
    clearing.invoke();
    EXPECT_THAT(calls, ElementsAre("clears"));
}

}  // namespace
}  // namespace ss::testing
