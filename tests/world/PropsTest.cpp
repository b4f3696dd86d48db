/*
 * Puts each scenery component on a bare object, lets game time pass and reads back what changed: a
 * rotation, an active flag, a position or a texture offset. The turning and scrolling tests are
 * table-driven, and each row carries a function that builds its own prop, so one test body serves
 * several components. Fields are set through the reference that add returns, which means after the
 * component is attached but before the first frame runs. The animator tests share one buoy with a
 * looping and a one-way state.
 */
#include "WorldFixture.h"

#include "platform/render/MeshRenderer.h"
#include "world/Animator.h"
#include "world/SplineInterpolator.h"
#include "world/TextureScroll.h"
#include "world/TextureScroll2.h"
#include "world/animatorController.h"
#include "world/carFollowCube.h"
#include "world/destroyGameObjact.h"
#include "world/ferisWheel.h"
#include "world/movingThings.h"
#include "world/parentActiveChild.h"
#include "world/traficAiController.h"

#include <functional>

namespace ss::testing {
namespace {

class PropsTest : public WorldFixture {
public:
    // The build scope closes when this returns, so a caller that writes a field on the result does
    // so after the scope. A component tested through here therefore can't count on those fields
    // until its first frame.
    template <typename T>
    T& add(GameObject& owner) {
        Scene::BuildScope build(scene());
        return owner.addComponent<T>();
    }
    GameObject& part(GameObject& parent, const std::string& name) {
        return object(name, Vec3(0.0f), &parent.transform());
    }
};

struct TurningCase {
    // Becomes the end of the GoogleTest name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // Puts the prop's component on `prop` and returns the parts it turns.
    std::function<std::vector<GameObject*>(PropsTest&, GameObject& prop)> build;
    // Given in the part's own space: the expected rotation multiplies the turn on the right of the
    // starting one.
    Vec3 axis;
    float degreesPerSecond;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// raw bytes of the struct.
void PrintTo(const TurningCase& c, std::ostream* out) { *out << c.name; }

class TurningProps : public PropsTest, public ::testing::WithParamInterface<TurningCase> {};

TEST_P(TurningProps, TurnAboutTheirOwnAxisInGameTime) {
    const TurningCase& c = GetParam();
    GameObject& prop = object("Prop");
    const std::vector<GameObject*> parts = c.build(*this, prop);
    const Quat placed = math::angleAxis(90.0f, math::kUp);
    // A quarter turn about up makes the part's own axes differ from its parent's. Starting from
    // the identity, a turn about the wrong one of the two would give the same result and go
    // unnoticed.
    for (GameObject* turning : parts) turning->transform().setLocalRotation(placed);
    seconds(0.5f);
    engine.time().setTimeScale(0.0f);  // paused: nothing turns
    seconds(0.5f);
    // Only the first half second counts: 100 degrees for the car wheels, 30 for the turbine and
    // 2.5 for the big wheel. Had the paused half second counted too, even the slowest part would
    // be 2.5 degrees out, far over the 0.05 allowed.
    const Quat expected = placed * math::angleAxis(c.degreesPerSecond * 0.5f, c.axis);
    for (const GameObject* turning : parts) {
        EXPECT_LT(math::angle(turning->transform().localRotation(), expected), 0.05f) << turning->name();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Props, TurningProps,
    ::testing::Values(
        TurningCase{
            "TrafficCarWheels",
            [](PropsTest& test, GameObject& car) {
                auto& wheels = test.add<traficAiController>(car);
                std::vector<GameObject*> parts;
                // Goes through pointers to the component's own references, so that assigning to
                // *wheel fills the field itself and not a copy.
                for (Ref<GameObject>* wheel : {&wheels.wheelFr, &wheels.wheelFl, &wheels.wheelRr, &wheels.wheelRl}) {
                    parts.push_back(&test.part(car, "Wheel " + std::to_string(parts.size())));
                    *wheel = parts.back();
                }
                return parts;
            },
            math::kRight, 200.0f},
        TurningCase{"WindTurbine",
                    [](PropsTest& test, GameObject& turbine) {
                        GameObject& rotor = test.part(turbine, "Rotor");
                        test.add<movingThings>(turbine).turbin = rotor;
                        return std::vector<GameObject*>{&rotor};
                    },
                    math::kForward, 60.0f},
        TurningCase{"BigWheel",
                    [](PropsTest& test, GameObject& ride) {
                        GameObject& wheel = test.part(ride, "Wheel");
                        test.add<ferisWheel>(ride).wheel = wheel;
                        return std::vector<GameObject*>{&wheel};
                    },
                    math::kRight, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A traffic car held back on its path (waiting behind another car, or slowed) turns its wheels
// at the share of its path's pace it keeps.
TEST_F(PropsTest, TrafficWheelsTurnAtThePaceOfTheirPath) {
    // At the 200 degrees a second of the wheel case above, half a second gives 0, 50 and 100
    // degrees. The run must stay this short because the angle between two rotations stops growing
    // at 180.
    const std::vector<float> paces{0.0f, 0.5f, 1.0f};
    std::vector<GameObject*> wheels;
    for (const float pace : paces) {
        GameObject& car = object("Traffic Car");
        // The interpolator gets no points and is never started; its pace alone has to slow the
        // wheels.
        add<SplineInterpolator>(car).pace = pace;
        wheels.push_back(&part(car, "Wheel"));
        add<traficAiController>(car).wheelFl = *wheels.back();
    }
    seconds(0.5f);
    for (std::size_t i = 0; i < paces.size(); ++i) {
        const float turned = math::angle(wheels[i]->transform().localRotation(), Quat(1, 0, 0, 0));
        EXPECT_NEAR(turned, traficAiController::kDegreesPerSecond * 0.5f * paces[i], 2.0f) << "pace " << paces[i];
    }
}

TEST_F(PropsTest, TheTrafficLightBlinksFromOneSecondOnHalfASecondOnAndHalfOff) {
    GameObject& post = object("Traffic Light Post");
    GameObject& light = part(post, "Light");
    add<movingThings>(post).trfficLight = light;
    std::vector<bool> shown;
    // The times lie in pairs 0.1 s either side of the switches at 1.0, 1.5 and 2.0 s, which leaves
    // room for the length of a frame. The last, 2.4, shows that the light is still off shortly
    // before 2.5.
    for (const float at : {0.9f, 1.1f, 1.4f, 1.6f, 1.9f, 2.1f, 2.4f}) {
        while (now() < at) frames(1);
        shown.push_back(light.activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, true, false, false}));
}

struct ScrollCase {
    const char* name;
    std::function<TextureScroller&(PropsTest&, GameObject&)> add;
    // Not wrapped to one texture width: half a width a second gives 5 after ten seconds, not 0.
    Vec2 offsetAfterTenSeconds;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class ScrollingTextures : public PropsTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollingTextures, ShowTheOffsetOfTheGameTimeOnTheirOwnMaterial) {
    auto shared = std::make_shared<Material>();
    GameObject& water = object("Water");
    add<MeshRenderer>(water).setSharedMaterial(shared);
    GetParam().add(*this, water);
    seconds(10.0f);
    // Read from the renderer's own material, while the shared one is checked separately below. A
    // scroller that wrote to the shared material would move the texture of every renderer using
    // it.
    const Vec2 offset = water.getComponent<MeshRenderer>()->material().textureOffset;
    EXPECT_NEAR(offset.x, GetParam().offsetAfterTenSeconds.x, 0.02f);
    EXPECT_NEAR(offset.y, GetParam().offsetAfterTenSeconds.y, 0.02f);
    EXPECT_EQ(shared->textureOffset, Vec2(0.0f));  // other renderers of the material stay still
}

INSTANTIATE_TEST_SUITE_P(Props, ScrollingTextures,
                         ::testing::Values(ScrollCase{"AlongTheFirstAxis",
                                                      [](PropsTest& test, GameObject& owner) -> TextureScroller& {
                                                          return test.add<TextureScroll>(owner);
                                                      },
                                                      {5.0f, 0.0f}},
                                           ScrollCase{"AlongTheSecondAxis",
                                                      [](PropsTest& test, GameObject& owner) -> TextureScroller& {
                                                          return test.add<TextureScroll2>(owner);
                                                      },
                                                      {0.0f, 5.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, AFollowerMovesAFixedStepAFrameAndStopsOnItsTarget) {
    GameObject& cube = object("Cube", {1, 0, 0});
    GameObject& follower = object("Follower");
    add<carFollowCube>(follower).target = cube;
    frames(10);
    EXPECT_NEAR(follower.transform().position().x, 0.3f, 1e-5f);
    // Ten frames cover 0.3, so a step is 0.03 and 33 steps reach 0.99. The last step must be cut
    // to 0.01, as a full one would overshoot to 1.02 and the exact comparison would fail.
    frames(30);
    EXPECT_EQ(follower.transform().position(), Vec3(1, 0, 0));
}

TEST_F(PropsTest, AParentSwitchesOnItsDirectChildrenAtStart) {
    GameObject& parent = object("Group");
    GameObject& first = part(parent, "First");
    GameObject& second = part(parent, "Second");
    GameObject& grandchild = part(first, "Grandchild");
    first.setActive(false);
    second.setActive(false);
    // The grandchild is switched off by its own flag, so that activeSelf can tell whether the
    // component reached below the direct children.
    grandchild.setActive(false);
    add<parentActiveChild>(parent);
    frames(1);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    EXPECT_FALSE(grandchild.activeSelf());
}

TEST_F(PropsTest, AnObjectIsSwitchedOffAfterItsDelayButNotDestroyed) {
    GameObject& sign = object("Sign");
    add<destroyGameObjact>(sign).distroyTime = 2.0f;
    // 1.9 s and then 2.1 s bracket the 2 s delay. The lookup at the end must give back the same
    // object, which shows that it was switched off and still belongs to the scene.
    seconds(1.9f);
    EXPECT_TRUE(sign.activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(sign.activeSelf());
    EXPECT_EQ(scene().findIncludingInactive("Sign"), &sign);
}

class AnimatorTest : public PropsTest {
protected:
    // A buoy rising 2 m in 2 s and sinking back in 2 more, and a one-way "Sink" state.
    Animator& buoy(GameObject& owner) {
        Animator& animator = add<Animator>(owner);
        // The first state pushed is the one that plays without being asked for. Each key pairs a
        // time in seconds with a local position, and the last value says whether the state loops.
        animator.states.push_back({"Bob", {{0.0f, {0, 0, 0}}, {2.0f, {0, 2, 0}}, {4.0f, {0, 0, 0}}}, true});
        animator.states.push_back({"Sink", {{0.0f, {0, 0, 0}}, {1.0f, {0, -1, 0}}}, false});
        return animator;
    }
    float height(const GameObject& owner) const { return owner.transform().localPosition().y; }
};

TEST_F(AnimatorTest, PlaysTheFirstStateInALoop) {
    GameObject& owner = object("Buoy");
    Animator& animator = buoy(owner);
    seconds(1.0f);
    EXPECT_NEAR(height(owner), 1.0f, 1e-3f);
    // At 3 s the buoy is halfway down from 2 to 0, at the same height as after 1 s on the way up.
    seconds(2.0f);
    EXPECT_NEAR(height(owner), 1.0f, 1e-3f);
    seconds(2.5f);
    EXPECT_NEAR(height(owner), 1.5f, 1e-3f);  // 5.5 s: 1.5 s into the second round
    EXPECT_EQ(animator.currentState()->name, "Bob");
}

TEST_F(AnimatorTest, AOneWayStateHoldsItsLastKeyAndUnknownStatesAreRefused) {
    GameObject& owner = object("Buoy");
    Animator& animator = buoy(owner);
    // Lets the looping state begin, so that play has to replace a running state.
    frames(1);
    EXPECT_TRUE(animator.play("Sink"));
    seconds(3.0f);
    EXPECT_NEAR(height(owner), -1.0f, 1e-5f);
    // A refused name must leave the current state alone, not stop it or clear it.
    EXPECT_FALSE(animator.play("Fly"));
    EXPECT_EQ(animator.currentState()->name, "Sink");
}

TEST_F(AnimatorTest, TheControllerFindsTheAnimatorOfItsObject) {
    GameObject& owner = object("Buoy");
    Animator& animator = buoy(owner);
    animatorController& controller = add<animatorController>(owner);
    frames(1);
    // Nothing here sets myAnimation; the controller has to fill it in by the end of its first
    // frame.
    EXPECT_EQ(controller.myAnimation.get(), &animator);
}

}  // namespace
}  // namespace ss::testing
