/*
 * Checks copying of template objects, which live in a separate scene where components do not run,
 * into the active scene. A copy owns its objects and components, its references to parts of the
 * template are redirected to the matching copied parts, and references to things outside or to
 * shared assets are kept. Components of the copy wake after the whole tree has been built and
 * linked.
 */
#include "EngineFixture.h"

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

// A template car: a body with a wheel child, and components pointing at each other and at a
// shared asset.
struct SharedPaint {
    float red = 1.0f;
};

class Wheel : public Behaviour<Wheel> {
public:
    float radius = 0.3f;
};

class Car : public Behaviour<Car> {
public:
    // Three kinds of link to be copied: a component on a child, the owning object itself, and an
    // object outside the tree. The first two must be redirected and the third kept.
    Ref<Wheel> wheel;
    Ref<GameObject> body;
    Ref<GameObject> outside;  // something that is not part of the template
    std::shared_ptr<SharedPaint> paint;
};

class TemplateTest : public EngineFixture {
protected:
    // Builds the template with every kind of link filled in. It also adds an object to the active
    // scene, as the target of the outside reference.
    GameObject& makeTemplate() {
        GameObject& root = engine.templates().createObject("Car");
        GameObject& wheel = engine.templates().createObject("Wheel", &root.transform());
        wheel.transform().setLocalPosition({1, 0, 1});
        Car& car = root.addComponent<Car>();
        car.wheel = &wheel.addComponent<Wheel>();
        car.body = &root;
        car.outside = &scene().createObject("Sun");
        car.paint = paint;
        return root;
    }
    std::shared_ptr<SharedPaint> paint = std::make_shared<SharedPaint>();
};

TEST_F(TemplateTest, CopyIsDeepAndInternalReferencesPointAtTheCopy) {
    GameObject& original = makeTemplate();
    GameObject& copy = engine.instantiate(original);
    Car* car = copy.getComponent<Car>();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(copy.transform().childCount(), 1u);
    GameObject& copiedWheel = copy.transform().child(0).gameObject();

    EXPECT_EQ(car->wheel.get(), copiedWheel.getComponent<Wheel>());
    EXPECT_EQ(car->body.get(), &copy);
    // Guards against a copy that still drives the template's wheel.
    EXPECT_NE(car->wheel.get(), original.transform().child(0).gameObject().getComponent<Wheel>());
    EXPECT_EQ(car->outside.get(), original.getComponent<Car>()->outside.get());  // outside stays
    EXPECT_EQ(car->paint, paint);                                                // assets stay shared
    EXPECT_EQ(&copy.scene(), &scene());
    EXPECT_EQ(copiedWheel.transform().localPosition(), Vec3(1, 0, 1));
}

TEST_F(TemplateTest, RunTimeChangesToTheTemplateCarryIntoLaterCopies) {
    GameObject& original = makeTemplate();
    GameObject& first = engine.instantiate(original);
    // Changed between the two copies: the first must keep 0.3 and the second must pick up 0.5,
    // since values are read when a copy is made.
    original.getComponent<Car>()->wheel->radius = 0.5f;
    GameObject& second = engine.instantiate(original);
    EXPECT_FLOAT_EQ(first.getComponent<Car>()->wheel->radius, 0.3f);
    EXPECT_FLOAT_EQ(second.getComponent<Car>()->wheel->radius, 0.5f);
    paint->red = 0.2f;  // a shared material changes for every copy
    EXPECT_FLOAT_EQ(first.getComponent<Car>()->paint->red, 0.2f);
}

TEST_F(TemplateTest, TemplatesNeverRunAndOutliveSceneChanges) {
    GameObject& original = engine.templates().createObject("T");
    original.addComponent<Recorder>(journal, "t");
    engine.scenes().add("Next", [](Scene&) {});
    frames(3);
    EXPECT_TRUE(journal.empty());
    Ref<GameObject> templateRef(original);
    engine.loadScene("Next");
    frames(1);
    ASSERT_TRUE(templateRef);
    engine.instantiate(original);
    // These entries come from the copy, since the journal was empty before. They also show that
    // the recorder's label and journal were copied with it.
    EXPECT_THAT(journal, ElementsAre("t:awake", "t:enable"));
}

TEST_F(TemplateTest, CopiedComponentsWakeAfterTheWholeCopyExists) {
    // A component that looks at its sibling's configured value in awake().
    struct Reader : Behaviour<Reader> {
        Ref<Wheel> wheel;
        // Tells the outcomes apart: -1 means awake did not run, -2 that it ran with an empty
        // reference, anything else is the radius it saw.
        float seen = -1.0f;
        void awake() override { seen = wheel ? wheel->radius : -2.0f; }
    };
    GameObject& original = makeTemplate();
    Reader& reader = original.addComponent<Reader>();
    reader.wheel = original.getComponent<Car>()->wheel;
    // Differs from the default of 0.3, so reading 0.7 proves the configured value was already in
    // place. The reader sits on the root and the wheel on a child, so waking objects as they are
    // created would be too early.
    original.getComponent<Car>()->wheel->radius = 0.7f;
    GameObject& copy = engine.instantiate(original);
    EXPECT_FLOAT_EQ(copy.getComponent<Reader>()->seen, 0.7f);
}

TEST_F(TemplateTest, DestroyingTheCopyLeavesTheTemplate) {
    GameObject& original = makeTemplate();
    GameObject& copy = engine.instantiate(original);
    // Held apart from the copy, so it can be tested after the car that carried it is gone.
    Ref<Wheel> copiedWheel = copy.getComponent<Car>()->wheel;
    engine.destroy(copy);
    frames(1);
    EXPECT_FALSE(copiedWheel);
    EXPECT_TRUE(original.getComponent<Car>()->wheel);
}

}  // namespace
}  // namespace ss::testing
