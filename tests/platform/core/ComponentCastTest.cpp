/*
 * Checks componentCast against dynamic_cast, the language's own answer, for five component objects
 * and nine target types, 45 pairs in all. The classes give it upcasts, downcasts, misses and a
 * cross-cast to an interface outside the Component tree. One object carries all five components,
 * so the same set then serves to check lookup by base class.
 */
#include "EngineFixture.h"

#include "platform/core/GameObject.h"

namespace ss::testing {
namespace {

// A small family: an abstract kind, a behaviour on it, one derived from that, a plain abstract
// base that is no kind, an interface, and a stranger.
class Drawn : public Kind<Drawn> {};
class Sprite : public Behaviour<Sprite, Drawn> {};
class AnimatedSprite : public Behaviour<AnimatedSprite, Sprite> {};
class Part : public Component {};
class Wheel : public Behaviour<Wheel, Part> {};
struct Clickable {
    virtual ~Clickable() = default;
};
class Button : public Behaviour<Button>, public Clickable {};
class Stranger : public Behaviour<Stranger> {};

template <typename T>
bool sameAsDynamicCast(Component& component) {
    // Both sides are T pointers, so the addresses must match too: a Button's Clickable part need
    // not sit where its Component part does, and a cast that skipped the adjustment would fail
    // here.
    return componentCast<T>(&component) == dynamic_cast<T*>(&component) &&
           componentCast<const T>(&component) == dynamic_cast<const T*>(&component);
}

using ComponentCastTest = EngineFixture;

TEST_F(ComponentCastTest, FindsWhatDynamicCastFindsForEveryPairOfClasses) {
    GameObject& object = scene().createObject("Things");
    Component* things[] = {&object.addComponent<Sprite>(), &object.addComponent<AnimatedSprite>(),
                           &object.addComponent<Wheel>(), &object.addComponent<Button>(),
                           &object.addComponent<Stranger>()};
    for (Component* thing : things) {
        EXPECT_TRUE(sameAsDynamicCast<Drawn>(*thing));
        EXPECT_TRUE(sameAsDynamicCast<Sprite>(*thing));
        EXPECT_TRUE(sameAsDynamicCast<AnimatedSprite>(*thing));
        EXPECT_TRUE(sameAsDynamicCast<Part>(*thing));
        EXPECT_TRUE(sameAsDynamicCast<Wheel>(*thing));
        EXPECT_TRUE(sameAsDynamicCast<Clickable>(*thing));
        EXPECT_TRUE(sameAsDynamicCast<Button>(*thing));
        EXPECT_TRUE(sameAsDynamicCast<Stranger>(*thing));
        EXPECT_TRUE(sameAsDynamicCast<Component>(*thing));
    }
    EXPECT_EQ(object.getComponent<Drawn>(), things[0]);
    // An AnimatedSprite is a Sprite too, so things[0] and things[1] both count.
    EXPECT_EQ(object.getComponents<Sprite>().size(), 2u);
    EXPECT_EQ(componentCast<Sprite>(nullptr), nullptr);
}

}  // namespace
}  // namespace ss::testing
