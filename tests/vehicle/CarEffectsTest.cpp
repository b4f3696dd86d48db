/*
 * Drives small built-up cars through physics steps and checks the parts that react to them: brake
 * and reversing lights, mudguard, suspension strut, fence spark, wheel mesh swap and nitro blur.
 * Most tests build a car, wire the part under test inside a BuildScope, step the world and then
 * read the result from an active flag or a transform. Timings rest on a step of 0.02 s, so five
 * steps make 0.1 s. The mesh swap tests use their own Engine and set the body's velocity directly,
 * which gives them exact speeds. Several ASSERT lines check that a scenario was really reached, so
 * that a later check cannot pass on a car that never moved.
 */
#include "support/VehicleFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RadialBlurEffect.h"
#include "vehicle/CarController.h"
#include "vehicle/Mudguard.h"
#include "vehicle/Suspension.h"
#include "vehicle/brakeLights.h"
#include "vehicle/damageSpark.h"
#include "vehicle/nitroBlurEfect.h"
#include "vehicle/tireMeshEnabler.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ss::testing {
namespace {

// A car on the ground with its controller; the parts under test are added to it.
class CarEffectsTest : public VehicleFixture {
protected:
    // Fills the fixture's car and returns its controller, so it has to run before partOf, which
    // hangs parts on car.root. The 25 steps are half a second for the springs to come to rest
    // before a test starts measuring.
    CarController& groundedCar() {
        flatGround();
        car = buildCar({0.0f, 0.5f, 0.0f});
        CarController& controller = addCarController(car);
        steps(25);  // settled
        return controller;
    }
    // Each physics step drives with the same inputs.
    void drive(CarController& controller, int stepCount, float accel, float footbrake = 0.0f, float steering = 0.0f) {
        for (int i = 0; i < stepCount; ++i) {
            // Move goes before the step, so whatever runs in that step sees this step's inputs.
            // The foot brake is passed as a negative number, with -1 as full pressure.
            controller.Move(steering, accel, footbrake, 0.0f);
            steps(1);
        }
    }
    // The scope ends on return, so a caller that has to set fields before its component wakes
    // opens a second scope around addComponent.
    GameObject& partOf(const std::string& name) {
        Scene::BuildScope build(scene());
        return scene().createObject(name, &car.root->transform());
    }

    VehicleTestCar car;
};

// --- Brake lights -------------------------------------------------------------------------

class BrakeLightsTest : public CarEffectsTest {
protected:
    void SetUp() override {
        // The car is settled before the scope opens, because groundedCar steps the world itself.
        controller = &groundedCar();
        Scene::BuildScope build(scene());
        GameObject& brake = scene().createObject("Brake Light", &car.root->transform());
        GameObject& reverse = scene().createObject("Reverse Light", &car.root->transform());
        // Both lights start dark, so a light found lit later was switched on by the component.
        brake.setActive(false);
        reverse.setActive(false);
        brakeLight = &brake;
        reverseLight = &reverse;
        brakeLights& lights = car.root->addComponent<brakeLights>();
        lights._colorBrakeOn = {&brake};
        lights._colorReverse = {&reverse};
        lights.car = controller;
    }

    CarController* controller = nullptr;
    GameObject* brakeLight = nullptr;
    GameObject* reverseLight = nullptr;
};

TEST_F(BrakeLightsTest, BrakingWhileRollingForwardLightsTheBrakeLights) {
    drive(*controller, 75, 1.0f);
    // The speed matters: from rest the same foot brake puts the car into reverse, as the next test
    // shows, and the brake light check would then be about the wrong case.
    ASSERT_GT(controller->CurrentSpeed(), 5.0f);
    // A single step of braking leaves the car still rolling forward, so reversing is not yet set.
    drive(*controller, 1, 0.0f, -1.0f);
    EXPECT_FALSE(controller->reversing);
    EXPECT_TRUE(brakeLight->activeSelf());
    EXPECT_FALSE(reverseLight->activeSelf());
}

TEST_F(BrakeLightsTest, ReversingLightsTheReversingLights) {
    // The car is at rest here, so the foot brake means reverse from the start and the brake light
    // stays dark.
    drive(*controller, 5, 0.0f, -1.0f);
    EXPECT_TRUE(controller->reversing);
    EXPECT_TRUE(reverseLight->activeSelf());
    EXPECT_FALSE(brakeLight->activeSelf());
}

TEST_F(BrakeLightsTest, LightsGoOutATenthOfASecondAfterTheBrakeIsReleased) {
    drive(*controller, 5, 0.0f, -1.0f);
    drive(*controller, 1, 0.0f);  // the first frame without the brake sets the 0.1 s going
    drive(*controller, 4, 0.0f);  // 0.08 s later
    EXPECT_TRUE(reverseLight->activeSelf());
    // The checks stand on both sides of the limit, at 0.08 s and 0.12 s. The step at 0.10 s itself
    // is passed over, since rounding could decide it either way.
    drive(*controller, 2, 0.0f);  // 0.12 s later
    EXPECT_FALSE(reverseLight->activeSelf());
    EXPECT_FALSE(brakeLight->activeSelf());
}

TEST_F(BrakeLightsTest, PressingAgainBeforeTheyGoOutKeepsThemLit) {
    drive(*controller, 5, 0.0f, -1.0f);
    // The first of these steps starts the 0.1 s and the other two use up 0.04 s of it, so the
    // lights are still lit when the brake is pressed again. The ten steps that follow last 0.2 s,
    // well past the moment the pending switch-off would have come, so one left running would show
    // up as a dark light.
    drive(*controller, 3, 0.0f);
    for (int step = 0; step < 10; ++step) {
        drive(*controller, 1, 0.0f, -1.0f);
        EXPECT_TRUE(reverseLight->activeSelf()) << "step " << step;
    }
}

TEST_F(BrakeLightsTest, BrakingIntoReverseKeepsTheBrakeLightsLitAsWell) {
    drive(*controller, 75, 1.0f);
    int step = 0;
    // The bound ends the loop even if the car never goes into reverse; the ASSERT below then
    // reports it.
    for (; step < 1000 && !controller->reversing; ++step) drive(*controller, 1, 0.0f, -1.0f);
    drive(*controller, 2, 0.0f, -1.0f);
    ASSERT_TRUE(controller->reversing);
    // Compare the start from rest, where the brake light never came on. Here it was lit while the
    // car slowed down, and holding the pedal through the change of direction keeps it lit.
    EXPECT_TRUE(brakeLight->activeSelf());
    EXPECT_TRUE(reverseLight->activeSelf());
}

// --- Mudguard and suspension --------------------------------------------------------------

TEST_F(CarEffectsTest, MudguardTurnsWithTheSteeringFromItsOwnRotation) {
    CarController& controller = groundedCar();
    // A tilt of 5 degrees rather than no rotation at all, so that a guard which overwrites its
    // rotation instead of adding to it is caught.
    const Quat initial = math::euler(0.0f, 0.0f, 5.0f);
    GameObject& guard = partOf("Mudguard");
    guard.transform().setLocalRotation(initial);
    {
        Scene::BuildScope build(scene());
        // The tilt is already on the transform when the component arrives, so it is there to be
        // taken as the starting rotation.
        guard.addComponent<Mudguard>().carController = controller;
    }
    drive(controller, 10, 0.0f, 0.0f, 1.0f);
    const float steer = controller.CurrentSteerAngle();
    // With more than 5 degrees of steering, a guard that stayed put would miss the 0.01 tolerance
    // below by far.
    ASSERT_GT(steer, 5.0f);
    // The steering stands on the right of the product, so the guard turns about its own tilted up
    // axis and not about the car's.
    EXPECT_LT(math::angle(guard.transform().localRotation(), initial * math::angleAxis(steer, math::kUp)), 0.01f);
    // Steering right turns its nose to the car's right.
    EXPECT_GT((initial * math::angleAxis(steer, math::kUp) * math::kForward).x, 0.0f);
}

TEST_F(CarEffectsTest, SuspensionPartMovesWithItsWheel) {
    flatGround();
    car = buildCar({0.0f, 1.0f, 0.0f});  // drops onto its springs
    CarController& controller = addCarController(car);
    GameObject& strut = partOf("Strut");
    strut.transform().setLocalPosition({-0.6f, 0.7f, 1.35f});
    // Read before the first step, while the wheel is still where it was built; the travel below is
    // measured from here.
    const Vec3 wheelStart = car.meshes[0]->transform().localPosition();
    {
        Scene::BuildScope build(scene());
        strut.addComponent<Suspension>().wheel = car.meshes[0];
    }
    drive(controller, 50, 0.0f);
    const Vec3 travel = car.meshes[0]->transform().localPosition() - wheelStart;
    // Demands more than a centimetre of wheel travel, since with none the strut would pass by
    // standing still.
    ASSERT_GT(glm::length(travel), 0.01f);
    // The strut keeps its own place and adds the wheel's travel to it, rather than jumping to the
    // wheel's position.
    EXPECT_LT(glm::distance(strut.transform().localPosition(), Vec3(-0.6f, 0.7f, 1.35f) + travel), 1e-5f);
}

// --- Sparks on a fence ---------------------------------------------------------------------

struct SparkCase {
    std::string tag;
    // Whether contact with an object of this tag should light the spark.
    bool sparks;
};

class DamageSparkTest : public VehicleFixture, public ::testing::WithParamInterface<SparkCase> {};

TEST_P(DamageSparkTest, FenceContactSparksForOneSecond) {
    {
        Scene::BuildScope build(scene());
        GameObject& fence = scene().createObject("Fence");
        fence.setTag(GetParam().tag);
        BoxCollider& box = fence.addComponent<BoxCollider>();
        box.size = {4.0f, 1.0f, 4.0f};
        // As a trigger the box reports the contact without holding the ball up, so the ball falls
        // on through it.
        box.isTrigger = true;
    }
    GameObject* spark = nullptr;
    {
        Scene::BuildScope build(scene());
        GameObject& body = scene().createObject("Car");
        // The underside of the ball starts at 1.0 m and the top of the box is at 0.5 m. At 9.81
        // m/s² that half metre takes about 0.32 s, or 16 steps, well inside the 50 allowed below.
        body.transform().setPosition({0.0f, 1.5f, 0.0f});
        body.addComponent<SphereCollider>().radius = 0.5f;
        body.addComponent<Rigidbody>().setMass(10.0f);
        spark = &scene().createObject("Spark", &body.transform());
        spark->setActive(false);
        body.addComponent<damageSpark>().spark = spark;
    }
    int step = 0;
    // Stops at the step that lights the spark, so the times below count from the contact. For a
    // tag that must not spark all 50 steps run, which takes the ball into the box and leaves time
    // for a wrong spark to appear.
    for (; step < 50 && !spark->activeSelf(); ++step) steps(1);
    EXPECT_EQ(spark->activeSelf(), GetParam().sparks);
    if (!GetParam().sparks) return;
    // Checked at 0.9 s and again at 1.1 s after the contact, one on each side of the full second.
    seconds(0.9f);
    EXPECT_TRUE(spark->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(spark->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Tags, DamageSparkTest,
                         ::testing::Values(SparkCase{"fence_hit", true}, SparkCase{"Untagged", false},
                                           SparkCase{"Player", false}));

// --- Wheel mesh swap ------------------------------------------------------------------------

// Without a physics world the body keeps exactly the velocity it is given.
class TireMeshEnablerTest : public ::testing::Test {
protected:
    TireMeshEnablerTest() : engine(log, 1234, {}) {
        log.setLevel(Log::Level::Silent);
        Scene::BuildScope build(engine.scene());
        GameObject& car = engine.scene().createObject("Car");
        body = &car.addComponent<Rigidbody>();
        tireMeshEnabler& enabler = car.addComponent<tireMeshEnabler>();
        // Fills every slot, and keeps the same order in high and low, so index i names the same
        // wheel in both lists.
        for (std::size_t i = 0; i < tireMeshEnabler::kDefaultSlots; ++i) {
            high.push_back(&engine.scene().createObject("High " + std::to_string(i), &car.transform()));
            low.push_back(&engine.scene().createObject("Low " + std::to_string(i), &car.transform()));
            enabler.m_HighWheelMeshes[i] = high.back();
            enabler.m_LowWheelMeshes[i] = low.back();
        }
    }
    void frameAtMph(float mph) {
        body->setVelocity({0.0f, 0.0f, mph / CarController::kMetresPerSecondToMph});
        engine.frame(kFrame);
    }
    // A speed that reads back as exactly 50 mph.
    float exactlyFiftyMph() const {
        // Dividing 50 by the factor and multiplying again in float need not give 50 back, so the
        // loop moves the result by one representable value at a time until it does. Should eight
        // moves not be enough, the ASSERT in frameAtExactlyFifty reports it.
        float metresPerSecond = tireMeshEnabler::kSwapSpeedMph / CarController::kMetresPerSecondToMph;
        for (int i = 0;
             i < 8 && metresPerSecond * CarController::kMetresPerSecondToMph != tireMeshEnabler::kSwapSpeedMph; ++i) {
            const bool tooFast = metresPerSecond * CarController::kMetresPerSecondToMph >
                                 tireMeshEnabler::kSwapSpeedMph;
            metresPerSecond = std::nextafter(metresPerSecond, tooFast ? 0.0f : std::numeric_limits<float>::max());
        }
        return metresPerSecond;
    }
    void frameAtExactlyFifty() {
        body->setVelocity({0.0f, 0.0f, exactlyFiftyMph()});
        // Checks the speed the way it is read back, from the length of the velocity. A failed
        // ASSERT leaves only this helper, so the frame is skipped but the calling test goes on.
        ASSERT_EQ(glm::length(body->velocity()) * CarController::kMetresPerSecondToMph, 50.0f);
        engine.frame(kFrame);
    }
    void expectShown(const std::vector<GameObject*>& shown, const std::vector<GameObject*>& hidden) const {
        for (const GameObject* mesh : shown) EXPECT_TRUE(mesh->activeSelf()) << mesh->name();
        for (const GameObject* mesh : hidden) EXPECT_FALSE(mesh->activeSelf()) << mesh->name();
    }

    static constexpr float kFrame = 0.02f;
    // Declared before the engine, which is constructed with it: members are built in this order
    // and destroyed in reverse, so the log outlives the engine.
    Log log;
    Engine engine;
    Rigidbody* body = nullptr;
    std::vector<GameObject*> high;
    std::vector<GameObject*> low;
};

TEST_F(TireMeshEnablerTest, FastCarShowsSpinningLowMeshesAndSlowCarTheDetailedOnes) {
    frameAtMph(60.0f);
    expectShown(low, high);
    // The frame that swaps the meshes already turns them by 1 degree, and this one brings them to
    // 2.
    frameAtMph(60.0f);
    // 50 degrees a second about their own z axis: two frames of 0.02 s.
    EXPECT_NEAR(math::angle(low[0]->transform().localRotation(), math::angleAxis(2.0f, math::kForward)), 0.0f, 1e-3f);

    frameAtMph(40.0f);
    expectShown(high, low);
}

TEST_F(TireMeshEnablerTest, ExactlyFiftyMphKeepsWhicheverMeshesWereShowing) {
    frameAtMph(60.0f);
    const Quat spun = low[0]->transform().localRotation();
    frameAtExactlyFifty();
    expectShown(low, high);
    // Compared exactly and not within a tolerance: at 50 mph the rotation must not change at all.
    EXPECT_EQ(low[0]->transform().localRotation(), spun);  // and they stop turning

    // Now the same speed is reached from the slow side. Together the two halves show that 50 mph
    // belongs to neither side of the swap.
    frameAtMph(40.0f);
    frameAtExactlyFifty();
    expectShown(high, low);
}

// --- Nitro blur -----------------------------------------------------------------------------

class NitroBlurTest : public CarEffectsTest {
protected:
    void SetUp() override {
        car = buildCar({0.0f, 5.0f, 0.0f});  // in the air: nothing slows it between calls
        controller = &addCarController(car);
        car.root->setTag("Player");
        Scene::BuildScope build(scene());
        GameObject& camera = scene().createObject("Main Camera");
        camera.setTag(std::string(Camera::kMainCameraTag));
        camera.addComponent<Camera>();
        blur = &camera.addComponent<RadialBlurEffect>();
        blur->setEnabled(false);
        effect = &scene().createObject("Nitro Blur").addComponent<nitroBlurEfect>();
        // Only the car is handed over. The controller and the camera's blur stay unset, so the
        // operation has to find them itself.
        effect->playerCar = car.root;
    }
    // Nitro and speed are set first because the operation judges them at the moment it is called.
    // It is called by name, and the ASSERT makes sure the call was accepted.
    void pressNitroAt(float mph) {
        controller->nitroOn = true;
        car.body->setVelocity({0.0f, 0.0f, mph / CarController::kMetresPerSecondToMph});
        ASSERT_TRUE(effect->callOperation("camBlurController"));
    }

    CarController* controller = nullptr;
    RadialBlurEffect* blur = nullptr;
    nitroBlurEfect* effect = nullptr;
};

TEST_F(NitroBlurTest, NitroAboveOneHundredFiftyMphBlursUntilTheNitroStops) {
    pressNitroAt(170.0f);
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(effect->playerCarControler.get(), controller);
    EXPECT_EQ(effect->cameraFilter.get(), blur);
    steps(3);
    EXPECT_TRUE(blur->enabled());  // still burning

    controller->nitroOn = false;
    steps(1);
    EXPECT_FALSE(blur->enabled());
}

TEST_F(NitroBlurTest, NitroBelowOneHundredFiftyMphDoesNotBlur) {
    pressNitroAt(140.0f);
    EXPECT_FALSE(blur->enabled());
}

// The car the call finds is the one whose speed counts: the first press already blurs.
TEST_F(NitroBlurTest, TheFirstPressAtSpeedBlurs) {
    effect->playerCar = nullptr;
    pressNitroAt(170.0f);
    EXPECT_TRUE(blur->enabled());
}

// Wired to the car, the blur follows the nitro frame by frame, however it was lit (key, button,
// controller).
TEST_F(NitroBlurTest, WiredToTheCarTheBlurFollowsTheBurnEveryFrame) {
    struct Case {
        float mph;
        bool burning;
        bool blurred;
    };
    // The rows run on one car with nothing reset, so the blur goes on, off for lack of speed,
    // stays off without nitro at full speed, and comes on again just above 150 mph.
    const Case cases[] = {{170.0f, true, true}, {140.0f, true, false}, {170.0f, false, false}, {151.0f, true, true}};
    // Both references are set by hand and camBlurController is never called, so here the per-frame
    // update alone switches the blur.
    effect->playerCarControler = controller;
    effect->cameraFilter = blur;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mph << " mph" << (c.burning ? ", burning" : ""));
        controller->nitroOn = c.burning;
        // Set anew for each row, which also drops the falling speed the car gathered in the step
        // before.
        car.body->setVelocity({0.0f, 0.0f, c.mph / CarController::kMetresPerSecondToMph});
        steps(1);
        EXPECT_EQ(blur->enabled(), c.blurred);
    }
}

}  // namespace
}  // namespace ss::testing
