/*
 * Exercises the nitro boost of CarController: the tank that drains and refills, the rise in top
 * speed and torque during a burn, and the ways to light it by key, controller button or on-screen
 * button. NitroTest lays the ground, builds a car with a flame and a gauge, adds the controller
 * and runs one frame; a test then injects input or calls NitroOn and NitroOff itself. Results are
 * read back from the controller's public fields, the gauge, the flame and the scene.
 * NitroButtonTest adds the on-screen controls and invokes the entries bound to their button.
 */
#include "support/VehicleFixture.h"

#include "data/PrefsKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "vehicle/CarController.h"

namespace ss::testing {
namespace {

// Tank of 10 units, 2 a second burnt and 1 a second regained: per 0.02 s frame 0.04 and 0.02.
constexpr float kSpendPerFrame = 2.0f * Time::kFixedDeltaTime;
constexpr float kRefillPerFrame = 1.0f * Time::kFixedDeltaTime;

class NitroTest : public VehicleFixture {
protected:
    NitroTest() {
        // The clip is 11025 mono samples at 22050 Hz, so it lasts 0.5 s. The sound test waits 0.6
        // s for it to end, and a longer clip here would need a longer wait there.
        engine.resources().add<const AudioClip>(
            std::string(CarController::kNitroSoundName),
            std::make_shared<AudioClip>("nitro", 22050, 1, std::vector<float>(11025, 0.2f)));
    }

    // The player's car (or an opponent) with nitro settings, a flame and the tank gauge.
    CarController& nitroCar(bool player = true) {
        flatGround();
        car = buildCar();
        {
            Scene::BuildScope build(scene());
            flame = &scene().createObject("Nitro Flame", &car.root->transform());
            flame->setActive(false);
            // The gauge is never handed to the controller. It carries the name in
            // kNitroSliderName, and the first test expects nitroSlider to point at it, so it has
            // to exist before the frame at the end of this method.
            gauge = &scene().createObject(std::string(CarController::kNitroSliderName)).addComponent<Slider>();
            gauge->setMaxValue(10.0f);
        }
        CarController& controller = addCarController(car);
        controller.playerCar = player;
        controller.nitroTopSpeed = 20.0f;
        controller.nitroFullTorque = 500.0f;
        controller.nitroDuration = 10.0f;
        controller.nitroSpendRate = 2.0f;
        controller.nitroRefillRate = 1.0f;
        controller.nitroFX = flame;
        // This frame runs after the settings are made, so the controller sees playerCar and the
        // rates. From here a player's tank is full to within 0.04 units, while an opponent's is 0.
        steps(1);
        return controller;
    }
    void nitroKey(bool down) { press(CarController::kNitroKey, down); }
    void press(std::string_view key, bool down) {
        // Injecting only changes the input state; the frame that follows lets the controller
        // react, so a caller can check nitroOn at once. That frame also burns or refills the tank
        // by one step.
        inject([key, down](Input& in) { down ? in.keyDown(key) : in.keyUp(key); });
        steps(1);
    }
    int nitroSounds() {
        int count = 0;
        // Counting the root objects, rather than finding one by name, also reveals a sound started
        // twice.
        for (const Transform* root : scene().roots())
            count += root->gameObject().name() == CarController::kNitroSoundName ? 1 : 0;
        return count;
    }

    VehicleTestCar car;
    GameObject* flame = nullptr;
    Slider* gauge = nullptr;
};

TEST_F(NitroTest, PlayersTankStartsFullAndStaysWithinOneFramesSpendOfFull) {
    CarController& controller = nitroCar();
    EXPECT_EQ(controller.nitroSlider.get(), gauge);
    for (int i = 0; i < 50; ++i) {
        steps(1);
        EXPECT_LE(controller.nitroAmount, 10.0f);
        // A full tank may sit one frame's spend below 10, so the lowest value accepted is 10 -
        // 0.04 = 9.96, less a small rounding allowance.
        EXPECT_GE(controller.nitroAmount, 10.0f - kSpendPerFrame - 1e-4f);
    }
}

TEST_F(NitroTest, OpponentsNeverBurnNitro) {
    CarController& controller = nitroCar(false);
    EXPECT_FLOAT_EQ(controller.nitroAmount, 0.0f);
    EXPECT_FALSE(controller.nitroSlider);
    nitroKey(true);
    EXPECT_FALSE(controller.nitroOn);
    EXPECT_FLOAT_EQ(controller.m_Topspeed, 100.0f);
}

TEST_F(NitroTest, BoostIsAddedAndRemovedExactlyOncePerBurn) {
    CarController& controller = nitroCar();
    controller.NitroOff();  // no burn: nothing to remove
    EXPECT_FLOAT_EQ(controller.m_Topspeed, 100.0f);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        // Each switch is called twice in a row, and the second call must change nothing. The top
        // speed goes from 100 to 120 and not 140, the torque from 2500 to 3000 and not 3500, and
        // both come back to where they began.
        for (int call = 0; call < 2; ++call) on ? controller.NitroOn() : controller.NitroOff();
        EXPECT_EQ(controller.nitroOn, on);
        EXPECT_EQ(flame->activeSelf(), on);
        EXPECT_FLOAT_EQ(controller.m_Topspeed, on ? 120.0f : 100.0f);
        EXPECT_FLOAT_EQ(controller.m_FullTorqueOverAllWheels, on ? 3000.0f : 2500.0f);
    }
}

TEST_F(NitroTest, ATankOfTwoUnitsOrLessCannotBeLit) {
    CarController& controller = nitroCar();
    for (const auto& [amount, lights] : {std::pair{2.0f, false}, std::pair{2.01f, true}, std::pair{0.0f, false}}) {
        SCOPED_TRACE(amount);
        // The burn lit by the 2.01 case would still be on when the empty tank is tried, and
        // nitroOn would then be true for the wrong reason. No frame runs inside the loop, so the
        // amounts are not altered by a refill.
        controller.NitroOff();
        controller.nitroAmount = amount;
        controller.NitroOn();
        EXPECT_EQ(controller.nitroOn, lights);
    }
}

TEST_F(NitroTest, TheNKeyBurnsWhileHeldAndTheGaugeShowsTheTankBeforeEachFrame) {
    CarController& controller = nitroCar();
    nitroKey(true);
    ASSERT_TRUE(controller.nitroOn);
    for (int i = 0; i < 20; ++i) {
        const float before = controller.nitroAmount;
        steps(1);
        // The gauge is set before the frame's spend is taken, so it trails the tank by one frame:
        // with 9.96 units before the step it reads 9.96 while the tank is already at 9.92.
        EXPECT_FLOAT_EQ(gauge->value(), before);
        EXPECT_NEAR(controller.nitroAmount, before - kSpendPerFrame, 1e-5f);
    }
    nitroKey(false);
    EXPECT_FALSE(controller.nitroOn);
    EXPECT_FLOAT_EQ(controller.m_Topspeed, 100.0f);
    const float after = controller.nitroAmount;
    // Ten frames give back 10 * 0.02 = 0.2 units. The burn above took more than 0.8, so the tank
    // is still short of full and the cap cannot hide a wrong refill rate.
    steps(10);
    EXPECT_NEAR(controller.nitroAmount, after + 10 * kRefillPerFrame, 1e-4f);
}

// A game controller's button burns as the key does; with both held, letting one go keeps burning.
TEST_F(NitroTest, TheControllersButtonBurnsAsTheKeyDoesAndTheLastOneLetGoEndsTheBurn) {
    CarController& controller = nitroCar();
    press(CarController::kNitroButton, true);
    EXPECT_TRUE(controller.nitroOn);
    press(CarController::kNitroKey, true);
    press(CarController::kNitroButton, false);
    EXPECT_TRUE(controller.nitroOn);
    press(CarController::kNitroKey, false);
    EXPECT_FALSE(controller.nitroOn);
    // Two inputs were held during one burn, yet the boost was added once: a second helping would
    // leave 120 here after a single removal.
    EXPECT_FLOAT_EQ(controller.m_Topspeed, 100.0f);
}

TEST_F(NitroTest, HoldingPastAnEmptyTankEndsTheBurnAndRefillsToFullOnly) {
    CarController& controller = nitroCar();
    nitroKey(true);
    int frames = 0;
    // A tank of 10 units at 0.04 a frame is dry after about 250 frames. The cap of 1000 ends the
    // loop with a failed check instead of a hang if the burn never stops.
    while (controller.nitroOn && frames < 1000) {
        steps(1);
        ++frames;
    }
    EXPECT_NEAR(frames * kSpendPerFrame, 10.0f, 2.0f * kSpendPerFrame);  // 5 s of burn
    EXPECT_FLOAT_EQ(controller.nitroAmount, 0.0f);
    EXPECT_FLOAT_EQ(controller.m_Topspeed, 100.0f);
    EXPECT_FALSE(flame->activeSelf());
    nitroKey(false);  // the burn is already over
    // Releasing the key after the tank has ended the burn must not take the boost away again,
    // which would leave 80 and 2000 in place of 100 and 2500.
    EXPECT_FLOAT_EQ(controller.m_Topspeed, 100.0f);
    EXPECT_FLOAT_EQ(controller.m_FullTorqueOverAllWheels, 2500.0f);

    seconds(12.0f);  // the refill takes 10 s
    EXPECT_LE(controller.nitroAmount, 10.0f);
    EXPECT_GE(controller.nitroAmount, 10.0f - kSpendPerFrame - 1e-4f);
}

TEST_F(NitroTest, NitroLiftsTheSpeedAboveTheTopSpeedUntilTheTankRunsDry) {
    CarController& controller = nitroCar();
    // Move is called before each frame to keep the throttle down. The peak is gathered into the
    // caller's variable and is not cleared here, so the caller resets it before each stretch it
    // wants to judge.
    auto driveFor = [&](float duration, float& highest) {
        for (int i = 0; i < static_cast<int>(duration / kStep); ++i) {
            controller.Move(0.0f, 1.0f, 0.0f, 0.0f);
            steps(1);
            highest = std::max(highest, controller.speed);
        }
    };
    float highest = 0.0f;
    driveFor(20.0f, highest);
    ASSERT_GT(controller.speed, 98.0f);
    ASSERT_LE(highest, 101.0f);
    inject([](Input& in) { in.keyDown(CarController::kNitroKey); });
    highest = 0.0f;
    // The burn lasts about 5 s, so 5.5 s covers all of it and the moment it runs dry. The raised
    // limit is 100 + 20 = 120, which the peak may pass by 1 at most.
    driveFor(5.5f, highest);
    EXPECT_GT(highest, 110.0f);
    EXPECT_LE(highest, 121.0f);
    EXPECT_FALSE(controller.nitroOn);  // the tank ran dry while the key was held
    driveFor(2.0f, highest);           // the boost eases off at under 1 g
    // The peak is cleared again because the car is still above 100 while the boost eases off; only
    // the last second has to stay within the normal limit.
    highest = 0.0f;
    driveFor(1.0f, highest);
    EXPECT_LE(highest, 101.0f);
}

// Above its top speed the car is held at the speed limit, which eases down at 0.75 g once the burn
// is over. It pushes against that limit with all its torque: were the boost's share taken away
// in one step, the car would lose that push at once as well, a jolt on top of the ease.
TEST_F(NitroTest, WhenTheBurnEndsAboveTheTopSpeedTheCarSlowsNoFasterThanTheLimitEases) {
    CarController& controller = nitroCar();
    controller.nitroFullTorque = 2500.0f;  // a boost that doubles the push, as a fast car's does at its top speed
    constexpr float kEase = 0.75f * 9.81f;
    auto driveFor = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            controller.Move(0.0f, 1.0f, 0.0f, 0.0f);
            steps(1);
        }
    };
    driveFor(1000);
    nitroKey(true);
    driveFor(150);
    // The car must be well above its normal top speed of 100 when the key is let go, or the easing
    // limit would have nothing to hold back.
    ASSERT_GT(controller.speed, 105.0f);
    inject([](Input& in) { in.keyUp(CarController::kNitroKey); });
    float previous = car.speedMetresPerSecond(), steepest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        driveFor(1);
        // Deceleration is the speed lost in one frame divided by the frame's length, and the
        // steepest of 50 frames is kept. The ease is 7.36 m/s², so the accepted range is about
        // 6.62 to 7.73: the lower bound shows that the limit really acted, the upper one that no
        // jolt was added.
        steepest = std::max(steepest, (previous - car.speedMetresPerSecond()) / kStep);
        previous = car.speedMetresPerSecond();
    }
    EXPECT_GT(steepest, 0.9f * kEase);
    EXPECT_LT(steepest, 1.05f * kEase);
}

TEST_F(NitroTest, LightingPlaysTheNitroSoundOnceUnlessTheAudioIsOff) {
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted);
        // The preference is stored before the car is built, since the controller has already taken
        // it into isAudioMuted when nitroCar returns.
        store->setString(prefs_keys::audio(), muted ? prefs_values::off : prefs_values::on);
        CarController& controller = nitroCar();
        EXPECT_EQ(controller.isAudioMuted, muted);
        controller.NitroOn();
        steps(1);
        EXPECT_EQ(nitroSounds(), muted ? 0 : 1);
        if (!muted) {
            EXPECT_TRUE(scene().find(CarController::kNitroSoundName)->getComponent<AudioSource>()->isPlaying());
        }
        EXPECT_TRUE(flame->activeSelf());
        EXPECT_FLOAT_EQ(controller.m_Topspeed, 120.0f);
        seconds(0.6f);  // the sound lasts 0.5 s and removes itself
        EXPECT_EQ(nitroSounds(), 0);
        // The second pass builds ground, car and gauge again under the same names, so the first
        // set has to go or a lookup by name could meet the old one. The flame is a child of the
        // car and goes with it.
        engine.destroy(*car.root);
        engine.destroy(*scene().find("Ground"));
        engine.destroy(gauge->gameObject());
        steps(1);
    }
}

class NitroButtonTest : public NitroTest {
protected:
    EventTrigger& onScreenControls() {
        Scene::BuildScope build(scene());
        GameObject& controls = scene().createObject(std::string(CarController::kCarInputName));
        // The button is made a child of the controls object. That parent matters: a button of the
        // same name without the controls gets no entries, as a later test shows.
        GameObject& button = scene().createObject(std::string(CarController::kNitroButtonName), &controls.transform());
        return button.addComponent<EventTrigger>();
    }
    static void fire(const EventTrigger::Entry& entry) { entry.callback.invoke(PointerEventData{}); }
};

TEST_F(NitroButtonTest, PressAndReleaseOfTheButtonSwitchNitro) {
    EventTrigger& button = onScreenControls();
    flatGround();
    car = buildCar();
    CarController& controller = addCarController(car);
    controller.playerCar = true;
    controller.nitroDuration = 10.0f;
    controller.bindNitroEntries();
    steps(1);
    // An assertion that stops the test, because the lines below index both entries: press first,
    // release second.
    ASSERT_EQ(button.triggers.size(), 2u);
    EXPECT_EQ(button.triggers[0].eventID, EventTriggerType::PointerDown);
    EXPECT_EQ(button.triggers[1].eventID, EventTriggerType::PointerUp);
    fire(button.triggers[0]);
    EXPECT_TRUE(controller.nitroOn);
    fire(button.triggers[1]);
    EXPECT_FALSE(controller.nitroOn);
}

TEST_F(NitroButtonTest, WithoutTheOnScreenControlsTheButtonIsLeftAlone) {
    GameObject& button = scene().createObject(std::string(CarController::kNitroButtonName));
    EventTrigger& trigger = button.addComponent<EventTrigger>();
    CarController& controller = nitroCar();
    controller.bindNitroEntries();
    steps(1);
    EXPECT_TRUE(trigger.triggers.empty());
}

TEST_F(NitroButtonTest, ACopiedCarsButtonEntriesSwitchTheCopy) {
    flatGround();
    car = buildCar();
    CarController& original = addCarController(car);
    original.nitroDuration = 10.0f;
    original.bindNitroEntries();
    GameObject& copy = scene().instantiate(*car.root);
    CarController& copied = *copy.getComponent<CarController>();
    // The copy needs more than 2 units to light, and no frame has run to fill its tank. Its entry
    // must act on the copy itself; a callback still tied to the original would light the wrong
    // car.
    copied.nitroAmount = 10.0f;
    fire(copied.nitroON);
    EXPECT_TRUE(copied.nitroOn);
    EXPECT_FALSE(original.nitroOn);
}

}  // namespace
}  // namespace ss::testing
