/*
 * Checks what a slipping wheel leaves behind: smoke from an emitter shared by the car, a skid mark
 * per skid and a squeal per wheel. effectsCar builds the ground, a car and the effects; most of
 * the tests then call EmitTyreSmoke, EndSkidTrail, PlayAudio or StopAudio on a wheel directly. A
 * mark is a child of its wheel's hub while the skid lasts and moves to one common holder when it
 * ends, so the tests tell the two states apart by the parent. The last test lets a CarController
 * drive the effects through real wheelspin.
 */
#include "support/VehicleFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "vehicle/CarController.h"
#include "vehicle/SkidTrail.h"
#include "vehicle/WheelEffects.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace ss::testing {
namespace {

class WheelEffectsTest : public VehicleFixture {
protected:
    WheelEffectsTest() {
        constexpr int kRate = 1000;
        const std::string name(WheelEffects::kSkidClipName);
        // One second of silence, 1000 zero samples at 1000 Hz. It is registered before any wheel
        // exists, because the wheels look their clip up by this name.
        engine.resources().add<const AudioClip>(name,
                                                std::make_shared<AudioClip>(name, kRate, 1, std::vector<float>(kRate)));
    }

    // The skid-mark template: a trail that fades over `fadeSeconds`, kept `persistSeconds` once left.
    GameObject& markTemplate(float persistSeconds = 10.0f, float fadeSeconds = 4.0f) {
        // The template lives apart from the scene under test, so marks() does not count it and a
        // fresh car starts with none.
        GameObject& mark = engine.templates().createObject("Skid Trail");
        mark.addComponent<SkidTrail>().m_PersistTime = persistSeconds;
        mark.addComponent<TrailRenderer>().fadeSeconds = fadeSeconds;
        return mark;
    }

    // A car on the ground whose wheels carry WheelEffects and a skid source each, with a smoke
    // emitter of its own unless told otherwise.
    void effectsCar(GameObject* mark, bool withSmoke = true) {
        flatGround();
        car = buildCar({0.0f, 0.5f, 0.0f});
        Scene::BuildScope build(scene());
        if (withSmoke) {
            smoke = &scene().createObject("Tyre Smoke", &car.root->transform()).addComponent<ParticleSystem>();
            // Particles simulated in world space stay where they were emitted when the emitter
            // moves with the car or is placed at another wheel.
            smoke->simulationSpace = ParticleSystem::SimulationSpace::World;
        }
        for (std::size_t i = 0; i < car.wheels.size(); ++i) {
            GameObject& hub = car.wheels[i]->gameObject();
            squeal[i] = &hub.addComponent<AudioSource>();
            // With play on awake off, a playing source means that the wheel's effects started it.
            squeal[i]->setPlayOnAwake(false);
            effects[i] = &hub.addComponent<WheelEffects>();
            effects[i]->skidTrailPrefab = mark;
        }
    }

    CarController& controllerWithEffects() {
        CarController& controller = addCarController(car);
        // Requires effectsCar to have run, as both the car and the effects are null before it.
        // Tests that call the wheels directly leave the controller out, so nothing else starts or
        // ends a skid.
        for (std::size_t i = 0; i < effects.size(); ++i) controller.m_WheelEffects[i] = effects[i];
        return controller;
    }

    std::vector<SkidTrail*> marks() { return scene().findObjectsOfType<SkidTrail>(); }
    std::vector<SkidTrail*> marksUnder(const GameObject& parent) {
        std::vector<SkidTrail*> found;
        for (SkidTrail* mark : marks()) {
            // Direct children only, which is what separates a mark still being drawn by a hub from
            // one already handed to the holder.
            if (mark->transform().parent() == &parent.transform()) found.push_back(mark);
        }
        return found;
    }
    GameObject* detachedHolder() { return scene().find(WheelEffects::kDetachedParentName); }
    int playingSqueals() const {
        return static_cast<int>(
            std::count_if(squeal.begin(), squeal.end(), [](AudioSource* s) { return s->isPlaying(); }));
    }

    VehicleTestCar car;
    ParticleSystem* smoke = nullptr;
    std::array<WheelEffects*, 4> effects{};
    std::array<AudioSource*, 4> squeal{};
};

TEST_F(WheelEffectsTest, WheelsShareTheCarsSmokeEmitterAndOneHolderForLeftMarks) {
    effectsCar(&markTemplate());
    for (WheelEffects* wheel : effects) {
        EXPECT_EQ(wheel->skidParticles.get(), smoke);
        EXPECT_FALSE(wheel->PlayingAudio());
        EXPECT_FALSE(wheel->skidding());
    }
    EXPECT_FALSE(smoke->isPlaying());  // it smokes only on demand
    int holders = 0;
    for (const Transform* root : scene().roots())
        holders += root->gameObject().name() == WheelEffects::kDetachedParentName;
    EXPECT_EQ(holders, 1);
    ASSERT_TRUE(squeal[0]->clip());
    EXPECT_EQ(squeal[0]->clip()->name(), WheelEffects::kSkidClipName);
    EXPECT_TRUE(squeal[0]->loop());
}

TEST_F(WheelEffectsTest, CarWithoutSmokeEmitterWarnsPerWheelAndStillLeavesMarks) {
    std::vector<std::string> warnings;
    log.setLevel(Log::Level::Warning);
    // Level and sink are set before the car is built, since the warnings are logged while
    // effectsCar runs; set later, the list would stay empty.
    log.setSink([&](Log::Level, std::string_view line) { warnings.emplace_back(line); });
    effectsCar(&markTemplate(), false);
    EXPECT_EQ(warnings, std::vector<std::string>(4, " no particle system found on car to generate smoke particles"));
    effects[0]->EmitTyreSmoke();
    EXPECT_TRUE(effects[0]->skidding());
    EXPECT_EQ(marksUnder(car.wheels[0]->gameObject()).size(), 1u);
}

TEST_F(WheelEffectsTest, SlippingWheelKeepsOneMarkAndSmokesOncePerStep) {
    effectsCar(&markTemplate());
    steps(50);  // settled on its springs
    GameObject& hub = car.wheels[1]->gameObject();
    for (int step = 1; step <= 20; ++step) {
        effects[1]->EmitTyreSmoke();
        steps(1);
        // Each call adds exactly one particle and none expires within these 20 steps, so the count
        // equals the step number. The same 20 calls must still leave a single mark.
        EXPECT_EQ(smoke->particleCount(), static_cast<std::size_t>(step));
    }
    EXPECT_TRUE(effects[1]->skidding());
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_EQ(marksUnder(hub).size(), 1u);
    // Smoke and mark sit where the tyre meets the road, below the hub.
    EXPECT_NEAR(smoke->transform().position().y, 0.0f, 0.03f);
    EXPECT_NEAR(marks()[0]->transform().position().y, 0.0f, 0.03f);
    EXPECT_NEAR(marks()[0]->transform().position().x, hub.transform().position().x, 1e-4f);
}

TEST_F(WheelEffectsTest, EndedMarkStaysWhereItWasAndTheNextSkidStartsANewOne) {
    effectsCar(&markTemplate());
    steps(10);
    effects[2]->EmitTyreSmoke();
    steps(1);
    SkidTrail* first = marks().at(0);
    const Vec3 drawnAt = first->transform().position();

    effects[2]->EndSkidTrail();
    EXPECT_FALSE(effects[2]->skidding());
    // Changing the parent must keep the world position. Carrying the local position over instead
    // would shift the mark by the hub's offset.
    EXPECT_EQ(first->transform().parent(), &detachedHolder()->transform());
    EXPECT_NEAR(glm::distance(first->transform().position(), drawnAt), 0.0f, 1e-5f);
    // The mark itself finds out that it was left only when a frame runs, so detached() and the
    // stopped emission are checked after this step.
    steps(1);
    EXPECT_TRUE(first->detached());
    EXPECT_FALSE(first->getComponent<TrailRenderer>()->emitting);
    effects[2]->EndSkidTrail();  // nothing attached: no effect

    effects[2]->EmitTyreSmoke();
    const auto attached = marksUnder(car.wheels[2]->gameObject());
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_NE(attached[0], first);
    EXPECT_EQ(marks().size(), 2u);
}

// Pairs the template's persist time with the time a left mark should really last, which is capped
// at 10 s: 2 stays 2, while 30 becomes 10.
struct LifetimeCase {
    float persistSeconds;
    float expectedLifetime;  // the shorter of the two
};

class SkidMarkLifetimeTest : public WheelEffectsTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(SkidMarkLifetimeTest, LeftMarkDisappearsAfterTheShorterOfItsPersistTimeAndTenSeconds) {
    effectsCar(&markTemplate(GetParam().persistSeconds));
    effects[0]->EmitTyreSmoke();
    steps(1);
    effects[0]->EndSkidTrail();
    // The two waits straddle the expected moment. For a lifetime of 2 s the mark must still be
    // there at 1.9 s and be gone at 2.1 s.
    seconds(GetParam().expectedLifetime - 0.1f);
    EXPECT_EQ(marks().size(), 1u);
    seconds(0.2f);
    EXPECT_TRUE(marks().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SkidMarkLifetimeTest,
                         ::testing::Values(LifetimeCase{2.0f, 2.0f}, LifetimeCase{30.0f, 10.0f}));

TEST_F(WheelEffectsTest, MarksAreLaidWhileTheCarSkidsAndFadeOnceLeft) {
    effectsCar(&markTemplate(10.0f, 4.0f));
    steps(10);
    effects[3]->EmitTyreSmoke();
    // Drag the car along the road while the tyre slides.
    for (int step = 0; step < 50; ++step) {
        // The velocity is set again before each step so that friction cannot slow the car. Fifty
        // steps of 0.02 s at 5 m/s cover about 5 m, comfortably more than the 3 m required below.
        car.body->setVelocity({0.0f, 0.0f, 5.0f});
        effects[3]->EmitTyreSmoke();
        steps(1);
    }
    effects[3]->EndSkidTrail();
    steps(1);
    const Strip& strip = marks().at(0)->getComponent<TrailRenderer>()->strip();
    ASSERT_GT(strip.points().size(), 10u);
    const float lengthDrawn = glm::distance(strip.points().front().position, strip.points().back().position);
    EXPECT_GT(lengthDrawn, 3.0f);
    const float newestAlpha = strip.points().back().alpha;
    seconds(1.0f);
    // An even fade over 4 s takes 0.25 off in one second, so a drop of more than 0.2 is asked for.
    // The persist time of 10 s keeps the mark, and with it the strip reference, alive during the
    // wait.
    EXPECT_LT(strip.points().back().alpha, newestAlpha - 0.2f);
    // Fading changes only the alpha; the drawn line must neither shrink nor move.
    EXPECT_NEAR(glm::distance(strip.points().front().position, strip.points().back().position), lengthDrawn, 1e-3f);
}

TEST_F(WheelEffectsTest, SkidSoundPlaysUntilStoppedUnlessItsSourceIsOff) {
    effectsCar(&markTemplate());
    effects[0]->PlayAudio();
    EXPECT_TRUE(effects[0]->PlayingAudio());
    EXPECT_TRUE(squeal[0]->isPlaying());
    effects[0]->StopAudio();
    EXPECT_FALSE(effects[0]->PlayingAudio());
    EXPECT_FALSE(squeal[0]->isPlaying());

    squeal[1]->setEnabled(false);
    effects[1]->PlayAudio();
    // With its source disabled nothing is heard, and the wheel must not report a squeal that never
    // started.
    EXPECT_FALSE(effects[1]->PlayingAudio());
    EXPECT_FALSE(squeal[1]->isPlaying());
}

TEST_F(WheelEffectsTest, WheelspinFromTheControllerSmokesSquealsAndMarksUntilTheSlipEnds) {
    effectsCar(&markTemplate());
    CarController& controller = controllerWithEffects();
    // The limit drops from the fixture's 0.3 to 0.05 and traction control is switched off, so full
    // throttle from rest is sure to pass the limit instead of being reined in.
    controller.m_SlipLimit = 0.05f;
    controller.m_TractionControl = 0.0f;
    steps(25);
    int stepsWithOneSqueal = 0;
    for (int step = 0; step < 25; ++step) {
        controller.Move(0.0f, 1.0f, 0.0f, 0.0f);
        steps(1);
        // Which step brings the squeal is not fixed, so steps are counted. More than one wheel may
        // slip, but at no step may more than one source play.
        stepsWithOneSqueal += playingSqueals() == 1;
        EXPECT_LE(playingSqueals(), 1);
    }
    EXPECT_GT(stepsWithOneSqueal, 0);
    EXPECT_GT(smoke->particleCount(), 0u);
    EXPECT_TRUE(std::any_of(effects.begin(), effects.end(), [](WheelEffects* e) { return e->skidding(); }));

    // Off the throttle and held on the brakes: the tyres grip again.
    for (int step = 0; step < 250; ++step) {
        controller.Move(0.0f, 0.0f, 0.0f, 1.0f);
        steps(1);
    }
    EXPECT_EQ(playingSqueals(), 0);
    for (WheelEffects* wheel : effects) {
        EXPECT_FALSE(wheel->skidding());
        EXPECT_FALSE(wheel->PlayingAudio());
    }
    // Marks that have already expired are simply absent; those that remain must have left their
    // wheels.
    for (SkidTrail* mark : marks()) EXPECT_EQ(mark->transform().parent(), &detachedHolder()->transform());
}

}  // namespace
}  // namespace ss::testing
