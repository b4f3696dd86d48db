/*
 * Checks a car's camera rig frame by frame against exact numbers. A test calls build, may change
 * rig fields or input before the rig has started, and then calls frame to run the rig's steps. The
 * physics step sets the look direction and the zoom, the late step places the rig from them, and a
 * key press changes the view for the frame after. The car's heading and velocity are set by hand
 * through driveCar, and expectView compares the objects of the scene with a view.
 */
#include "vehicle/RG_CarCamera.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventTrigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ss::testing {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;  // one physics step per frame
constexpr float kTolerance = 1e-3f;

// Without a physics system the car's body is never simulated: its velocity and pose are set by
// hand, so every step's numbers are exact. The car carries the camera rig as its child, with a chase and a helmet
// camera under the rig, two cockpit objects and, when asked, the scene's on-screen controls and player arrow. What the
// scene holds besides the car.
struct SceneParts {
    // An object of this name in the scene switches the rig to mobile mode when it starts.
    bool carInput = false;
    bool playerArrow = true;
    bool switchButtonTrigger = true;
};

class CarCameraTest : public ::testing::Test {
protected:
    // The engine gets the input but no physics, so a frame moves no body; logging is silenced, and
    // a test that reads warnings must raise the level itself.
    CarCameraTest()
        : input(std::make_shared<Input>(log)),
          inputSystem(*input),
          engine(log, 1234, {nullptr, input, nullptr, nullptr, nullptr}) {
        log.setLevel(Log::Level::Silent);
        engine.addSystem(inputSystem);
    }

    Scene& scene() { return engine.scene(); }

    // Builds the car and its rig; the rig wakes when the build closes and starts in the first frame.
    void build(const SceneParts& parts = {}) {
        // The scope delays waking until build returns, when the rig's parent, cameras and settings
        // are in place.
        Scene::BuildScope scope(scene());
        if (parts.carInput) scene().createObject("Car Input");
        if (parts.playerArrow) arrow = &scene().createObject("Player Arrow");
        GameObject& button = scene().createObject("Camera Switch Button");
        if (parts.switchButtonTrigger) switchButton = &button.addComponent<EventTrigger>();
        lobby = &scene().createObject("Lobby");

        car = &scene().createObject("Car");
        body = &car->addComponent<Rigidbody>();
        GameObject& rigObject = scene().createObject("Camera Rig", &car->transform());
        rigObject.transform().setLocalPosition({0.0f, 2.0f, -6.0f});
        rig = &rigObject.addComponent<RG_CarCamera>();
        chase = &scene().createObject("Chase Camera", &rigObject.transform()).addComponent<Camera>();
        helmet = &scene().createObject("Helmet Camera", &rigObject.transform()).addComponent<Camera>();
        dashboard = &scene().createObject("Dashboard", &car->transform());
        steeringWheel = &scene().createObject("Steering Wheel", &car->transform());

        rig->camera = &chase->gameObject();
        rig->carCamera = chase;
        rig->helmetCamera = helmet;
        rig->lobbyPlayer = lobby;
        // The empty third slot is for the player arrow, which the rig finds and stores itself.
        rig->interiorCameraComponents = {dashboard, steeringWheel, nullptr};
        // The expectations below are worked out from these numbers, so changing one means changing
        // the tests that use it.
        rig->distance = 6.0f;
        rig->height = 2.0f;
        rig->rotationDamping = 5.0f;
        rig->heightDamping = 4.0f;
        rig->zoomRatio = 10.0f;
        rig->DefaultFOV = 55.0f;
        rig->max = 0.8f;
        rig->minPivotMoveSpeed = 2.0f;
        rig->maxPivotMoveSpeed = 10.0f;
        rig->targetPivotPosition = {0.0f, 1.5f, 0.5f};
    }

    void frame() { engine.frame(kStep); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Puts the key down and up in one injected action, so the next frame sees a complete press and
    // nothing stays held. The lambda copies the key because it may run after this call has
    // returned.
    void pressKey(std::string key) {
        inputSystem.inject([key](Input& in) {
            in.keyDown(key);
            in.keyUp(key);
        });
    }
    // Calls the hooked entries directly, so the view type changes at once and not with the next
    // frame's input.
    void clickSwitchButton() {
        for (const EventTrigger::Entry& entry : switchButton->triggers) entry.callback.invoke(PointerEventData{});
    }
    // The car heads `yawDegrees` and moves at `localVelocity` in its own frame.
    void driveCar(float yawDegrees, const Vec3& localVelocity) {
        car->transform().setRotation(math::euler(0.0f, yawDegrees, 0.0f));
        // Turned into world space, so (0, 0, -2) means 2 m/s backwards whatever the heading. The
        // body is not simulated: the velocity is only read and the car stays put.
        body->setVelocity(car->transform().rotation() * localVelocity);
    }
    bool shows(const Component& component) const { return component.gameObject().activeSelf(); }
    // What each view shows and where the rig hangs.
    void expectView(RG_CarCamera::CameraType view) const {
        const bool helmetView = view == RG_CarCamera::CameraType::HelmetCamera;
        EXPECT_EQ(shows(*chase), !helmetView);
        EXPECT_EQ(shows(*helmet), helmetView);
        EXPECT_EQ(dashboard->activeSelf(), helmetView);
        EXPECT_EQ(steeringWheel->activeSelf(), helmetView);
        // The arrow shares the rig's list with the cockpit objects but shows in the opposite view.
        // The scene must have been built with the arrow, whose pointer is used here.
        EXPECT_EQ(arrow->activeSelf(), !helmetView);
        EXPECT_EQ(rig->transform().parent(), helmetView ? &car->transform() : &lobby->transform());
    }

    // Members are built from top to bottom and destroyed in reverse, so the log, input and input
    // system exist before the engine takes them and outlive it.
    Log log;
    std::shared_ptr<Input> input;
    InputSystem inputSystem;
    Engine engine;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    RG_CarCamera* rig = nullptr;
    Camera* chase = nullptr;
    Camera* helmet = nullptr;
    GameObject* dashboard = nullptr;
    GameObject* steeringWheel = nullptr;
    GameObject* arrow = nullptr;
    GameObject* lobby = nullptr;
    EventTrigger* switchButton = nullptr;
};

// --- Creation -----------------------------------------------------------------------------------

TEST_F(CarCameraTest, CreationFollowsTheParentCarSwitchesTheGyroscopeOnAndTakesThePlayerArrow) {
    build();
    frame();
    EXPECT_TRUE(input->gyroscopeEnabled());
    EXPECT_EQ(rig->car.get(), car);
    EXPECT_EQ(rig->carBody.get(), body);
    ASSERT_EQ(rig->interiorCameraComponents.size(), 3u);
    EXPECT_EQ(rig->interiorCameraComponents[RG_CarCamera::kPlayerArrowSlot].get(), arrow);
}

TEST_F(CarCameraTest, WithoutOnScreenControlsTheButtonIsNotHookedAndThePlatformAxisIsRead) {
    build();
    frame();
    EXPECT_FALSE(rig->mobile);
    EXPECT_FALSE(rig->findCameraButton);
    EXPECT_TRUE(switchButton->triggers.empty());
}

TEST_F(CarCameraTest, OnScreenControlsTurnMobileModeAndTheSwitchButtonOnEvenWhenClearedInTheEditor) {
    build({.carInput = true});
    // Cleared after waking but before the first frame, so the flags must be set again when the rig
    // starts.
    rig->mobile = false;
    rig->findCameraButton = false;
    frame();
    EXPECT_TRUE(rig->mobile);
    EXPECT_TRUE(rig->findCameraButton);
    EXPECT_EQ(switchButton->triggers.size(), 1u);
}

TEST_F(CarCameraTest, MissingOptionalObjectsAreSkipped) {
    build({.carInput = true, .playerArrow = false, .switchButtonTrigger = false});
    rig->interiorCameraComponents = {dashboard};  // shorter than the arrow's slot
    frames(2);
    // One entry was given, so the list was lengthened to reach the arrow's slot, which stays empty
    // without an arrow.
    ASSERT_EQ(rig->interiorCameraComponents.size(), 3u);
    EXPECT_FALSE(rig->interiorCameraComponents[RG_CarCamera::kPlayerArrowSlot]);
    EXPECT_FALSE(shows(*helmet));
    EXPECT_FALSE(dashboard->activeSelf());
}

TEST_F(CarCameraTest, AnEditorCarWithoutABodyCountsAsStandingStill) {
    build();
    GameObject& other = scene().createObject("Other Car");
    // Assigned before the first frame, so the rig keeps this car instead of taking its parent.
    rig->car = &other;
    // The parent car reverses at 10 m/s under full brake; had the rig used its body, the view
    // would turn by 180 degrees and the field of view widen by 10 × 10 × kStep.
    body->setVelocity({0.0f, 0.0f, -10.0f});
    input->holdAxis(Input::kVertical, -1.0f);
    frame();
    EXPECT_FALSE(rig->carBody);
    EXPECT_FLOAT_EQ(chase->fieldOfView, 55.0f);
    EXPECT_FLOAT_EQ(rig->rotationVector.y, 0.0f);
}

// --- Views ----------------------------------------------------------------------------------------

// The chase view shows the chase camera and the player arrow; the helmet view the helmet camera
// and the cockpit, with the rig riding in the car.
TEST_F(CarCameraTest, TheSwitchKeyTogglesTheViewWhichTakesEffectInTheNextFrame) {
    build();
    frame();
    expectView(RG_CarCamera::CameraType::CarCamera);
    pressKey("c");
    frame();
    EXPECT_EQ(rig->cameraType, RG_CarCamera::CameraType::HelmetCamera);
    EXPECT_TRUE(shows(*chase));  // this frame's view was applied before the key was read

    frame();
    expectView(RG_CarCamera::CameraType::HelmetCamera);
    pressKey("c");
    // The first frame reads the key and the second applies the view.
    frames(2);
    EXPECT_EQ(rig->cameraType, RG_CarCamera::CameraType::CarCamera);
    expectView(RG_CarCamera::CameraType::CarCamera);
}

TEST_F(CarCameraTest, TheSwitchButtonReachesCycleCameraThroughTheHookedEntry) {
    build({.carInput = true});
    rig->bindSwitchCameraEvent();
    frame();
    clickSwitchButton();
    // One frame is enough here: the click changes the view type between frames, and the next frame
    // applies it.
    frame();
    expectView(RG_CarCamera::CameraType::HelmetCamera);
    clickSwitchButton();
    frame();
    expectView(RG_CarCamera::CameraType::CarCamera);
}

// Cars are copied from templates: the copy's hooked entry must switch the copy's rig.
TEST_F(CarCameraTest, ACopiedRigHooksAnEntryThatSwitchesTheCopy) {
    build({.carInput = true});
    // The template lives outside the scene, so it is copied but hooks no entry of its own.
    GameObject& original = engine.templates().createObject("Rig Template");
    RG_CarCamera& templateRig = original.addComponent<RG_CarCamera>();
    templateRig.bindSwitchCameraEvent();
    const RG_CarCamera& copy = *scene().instantiate(original).getComponent<RG_CarCamera>();
    frame();
    ASSERT_EQ(switchButton->triggers.size(), 2u);  // the built rig's and the copy's
    // The copy was made last, so its entry is at the back. A callback still tied to the template
    // would switch that one and fail the checks below.
    switchButton->triggers.back().callback.invoke(PointerEventData{});
    EXPECT_EQ(copy.cameraType, RG_CarCamera::CameraType::HelmetCamera);
    EXPECT_EQ(templateRig.cameraType, RG_CarCamera::CameraType::CarCamera);
    EXPECT_EQ(rig->cameraType, RG_CarCamera::CameraType::CarCamera);
}

TEST_F(CarCameraTest, TheControllersButtonTogglesTheViewAsTheKeyDoes) {
    build();
    frame();
    pressKey(rig->cameraSwitchButton);
    frames(2);
    expectView(RG_CarCamera::CameraType::HelmetCamera);
    pressKey(rig->cameraSwitchButton);
    frames(2);
    expectView(RG_CarCamera::CameraType::CarCamera);
}

TEST_F(CarCameraTest, AnotherSwitchKeyCanBeConfigured) {
    build();
    rig->cameraSwitchKey = "v";
    frame();
    pressKey("c");
    frame();
    // The configured key replaces the default, it does not add to it.
    EXPECT_EQ(rig->cameraType, RG_CarCamera::CameraType::CarCamera);
    pressKey("v");
    frame();
    EXPECT_EQ(rig->cameraType, RG_CarCamera::CameraType::HelmetCamera);
}

TEST_F(CarCameraTest, AMistypedSwitchKeyIsReportedWithTheRig) {
    std::vector<std::string> warnings;
    log.setLevel(Log::Level::Warning);
    log.setSink([&warnings](Log::Level, std::string_view line) { warnings.emplace_back(line); });
    build();
    rig->cameraSwitchKey = "C";  // key names are lower case
    frame();
    // The sink writes to a local vector while the log lives on with the fixture, so it is removed
    // before the test can return.
    log.setSink({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("'Camera Rig'"));
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("'C' is not a key name"));
}

TEST_F(CarCameraTest, WithoutACarTheViewsAndTheSwitchKeyAreLeftAloneButTheGyroscopeStillTilts) {
    build();
    rig->transform().setParent(nullptr);  // nothing to follow at creation
    input->setGyroscopeRate({0.0f, 0.0f, 0.5f});
    frame();
    pressKey("c");
    frame();
    EXPECT_FALSE(rig->car);
    EXPECT_EQ(rig->cameraType, RG_CarCamera::CameraType::CarCamera);
    EXPECT_TRUE(shows(*helmet));  // never switched off
    // Two frames at a rate of 0.5 make 1 degree.
    EXPECT_NEAR(math::eulerAngles(chase->transform().localRotation()).z, 1.0f, kTolerance);
}

// --- Gyroscope tilt -------------------------------------------------------------------------------

// The rate's number is turned by as degrees once a frame, whatever the frame's length.
TEST_F(CarCameraTest, TheGyroscopeRollsTheCameraByItsZRateEveryFrame) {
    build();
    input->setGyroscopeRate({0.3f, 0.4f, 2.0f});
    frames(3);
    const Vec3 euler = math::eulerAngles(chase->transform().localRotation());
    EXPECT_NEAR(euler.x, 0.0f, kTolerance);
    EXPECT_NEAR(euler.y, 0.0f, kTolerance);
    // 3 frames × 2 = 6 degrees about z; the x and y rates are ignored.
    EXPECT_NEAR(euler.z, 6.0f, kTolerance);
}

// --- Physics step: reverse look and speed zoom ----------------------------------------------------

struct ReverseLookCase {
    // Becomes part of the test's name, where GoogleTest wants unique names of letters, digits or
    // underscores.
    const char* name;
    float forwardSpeed;  // m/s in the car's frame
    float vertical;
    bool looksBack;
};

class CarCameraReverseLookTest : public CarCameraTest, public ::testing::WithParamInterface<ReverseLookCase> {};

TEST_P(CarCameraReverseLookTest, LooksAtTheFrontOnlyWhenReversingFasterThanHalfAMetreWithFullBrake) {
    const ReverseLookCase& c = GetParam();
    build();
    driveCar(30.0f, {0.0f, 0.0f, c.forwardSpeed});
    input->holdAxis(Input::kVertical, c.vertical);
    frame();
    // Looking back adds 180 to the car's heading: 30 + 180 = 210.
    EXPECT_NEAR(rig->rotationVector.y, c.looksBack ? 210.0f : 30.0f, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, CarCameraReverseLookTest,
                         ::testing::Values(ReverseLookCase{"ReversingWithFullBrake", -2.0f, -1.0f, true},
                                           ReverseLookCase{"BrakeNotQuiteFull", -2.0f, -0.99f, false},
                                           ReverseLookCase{"TooSlowBackwards", -0.4f, -1.0f, false},
                                           ReverseLookCase{"BrakingWhileRollingForwards", 10.0f, -1.0f, false},
                                           ReverseLookCase{"RollingBackWithoutBrake", -2.0f, 0.0f, false}),
                         [](const ::testing::TestParamInfo<ReverseLookCase>& info) {
                             return std::string(info.param.name);
                         });

// The on-screen brake moves the virtual axis only; the rig reads it only in mobile mode.
TEST_F(CarCameraTest, TheOnScreenBrakeLooksBackInMobileMode) {
    build({.carInput = true});
    driveCar(0.0f, {0.0f, 0.0f, -3.0f});
    input->pressControl(Input::Control::Brake);
    frames(30);  // long enough for the smoothed axis to settle at -1
    EXPECT_NEAR(rig->rotationVector.y, 180.0f, kTolerance);
}

TEST_F(CarCameraTest, TheOnScreenBrakeDoesNotLookBackOnTheDesktop) {
    build();
    driveCar(0.0f, {0.0f, 0.0f, -3.0f});
    input->pressControl(Input::Control::Brake);
    frames(30);
    // The brake did reach the virtual axis, so the unturned view comes from the mode and not from
    // missing input.
    EXPECT_FLOAT_EQ(input->getAxis(Input::kVertical), -1.0f);
    EXPECT_NEAR(rig->rotationVector.y, 0.0f, kTolerance);
}

TEST_F(CarCameraTest, TheFieldOfViewWidensWithSpeedFromTheDefaultAtRest) {
    build();
    frame();
    EXPECT_FLOAT_EQ(chase->fieldOfView, 55.0f);
    driveCar(45.0f, {3.0f, 0.0f, 4.0f});  // 5 m/s in any direction
    frame();
    // Speed × zoomRatio × one step is added to DefaultFOV, afresh and not on top of the last
    // frame's value.
    EXPECT_NEAR(chase->fieldOfView, 55.0f + 5.0f * 10.0f * kStep, kTolerance);
}

TEST_F(CarCameraTest, TheHelmetViewSkipsTheChaseSteps) {
    build();
    rig->cameraType = RG_CarCamera::CameraType::HelmetCamera;
    frame();
    // By now the first frame has hung the rig on the car; a late step that still followed would
    // pull it away from this hand-set place.
    rig->transform().setPosition({3.0f, 4.0f, 5.0f});
    driveCar(0.0f, {0.0f, 0.0f, -20.0f});
    input->holdAxis(Input::kVertical, -1.0f);
    input->holdAxis(Input::kHorizontal, 1.0f);
    frames(5);
    EXPECT_FLOAT_EQ(chase->fieldOfView, 60.0f);  // the camera's own default, never zoomed
    EXPECT_FLOAT_EQ(rig->rotationVector.y, 0.0f);
    EXPECT_FLOAT_EQ(rig->value, 0.0f);
    EXPECT_EQ(rig->transform().parent(), &car->transform());
    EXPECT_NEAR(glm::distance(rig->transform().position(), Vec3(3.0f, 4.0f, 5.0f)), 0.0f, kTolerance);
}

// --- Late step: following the car and the sideways pivot ------------------------------------------

TEST_F(CarCameraTest, OneLateStepTurnsAndLiftsTheRigByTheDampedFractions) {
    build();
    frame();  // rig at heading 0, 6 m behind the car and 2 m up
    const Vec3 before = rig->transform().position();
    const float headingBefore = rig->transform().eulerAngles().y;
    car->transform().setPosition({10.0f, 1.0f, 20.0f});
    driveCar(90.0f, Vec3(0.0f));
    frame();

    // The heading covers only the fraction 5 × kStep of the turn to 90, and the height 4 × kStep
    // of the way to the car's height plus 2. The distance is not damped: the rig is at once 6 m
    // from the car's new place, along the damped heading.
    const float angle = math::lerpAngle(headingBefore, 90.0f, 5.0f * kStep);
    const float rigHeight = math::lerp(before.y, 1.0f + 2.0f, 4.0f * kStep);
    const Vec3 expected = Vec3(10.0f, 1.0f, 20.0f) - math::euler(0.0f, angle, 0.0f) * math::kForward * 6.0f;
    EXPECT_NEAR(rig->position.x, expected.x, kTolerance);
    EXPECT_NEAR(rig->position.y, rigHeight, kTolerance);
    EXPECT_NEAR(rig->position.z, expected.z, kTolerance);
    EXPECT_NEAR(glm::distance(rig->transform().position(), rig->position), 0.0f, kTolerance);
    const Vec3 towardsCar = glm::normalize(car->transform().position() - rig->transform().position());
    // Both vectors have length 1, so a dot product of 1 means the rig looks straight at the car.
    EXPECT_NEAR(glm::dot(rig->transform().forward(), towardsCar), 1.0f, kTolerance);
}

// Moves the car in the frame step, after the rig's own frame step has run.
class FrameStepMover : public Behaviour<FrameStepMover> {
public:
    Ref<GameObject> target;

protected:
    void update() override {
        if (target) target->transform().translate({0.0f, 0.0f, 1.0f}, Space::World);
    }
};

TEST_F(CarCameraTest, TheRigIsPlacedAfterEveryFrameStepHasMovedTheCar) {
    build();
    // Added after the rig, so its frame step comes later. A rig placed in its own frame step would
    // lag by the metre just moved, 7 m behind instead of 6.
    scene().createObject("Mover").addComponent<FrameStepMover>().target = car;
    frames(3);
    EXPECT_NEAR(rig->transform().position().z, car->transform().position().z - 6.0f, kTolerance);
}

TEST_F(CarCameraTest, TheRigSettlesBehindTheCarAtTheChaseHeightTurningTheShortWayRound) {
    build();
    driveCar(170.0f, Vec3(0.0f));
    frames(300);
    driveCar(-170.0f, Vec3(0.0f));  // 20 degrees on through 180, not 340 back
    frame();
    const float heading = rig->transform().eulerAngles().y;
    // From 170 the short way leads up towards 190, so the first damped step must be above 170; the
    // long way would lead below.
    EXPECT_GT(math::repeatAngle(heading), 170.0f);
    frames(300);
    const Vec3 carPosition = car->transform().position();
    const Vec3 behind = carPosition - car->transform().forward() * 6.0f + Vec3(0.0f, 2.0f, 0.0f);
    EXPECT_NEAR(glm::distance(rig->transform().position(), behind), 0.0f, 1e-2f);
}

TEST_F(CarCameraTest, TheReverseLookSwingsTheRigInFrontOfTheCar) {
    build();
    driveCar(0.0f, {0.0f, 0.0f, -5.0f});
    input->holdAxis(Input::kVertical, -1.0f);
    frames(300);
    // The car stays at the origin, so the rig's z is its distance in front, nearing 6.
    EXPECT_GT(rig->transform().position().z, 5.0f);
}

TEST_F(CarCameraTest, SteeringSlidesTheChaseCameraToTheOutsideAndReleasingEasesItBack) {
    build();
    frame();
    input->holdAxis(Input::kHorizontal, 1.0f);  // steering right
    frame();
    // The pivot's goal is the negated axis × max, -1 × 0.8 = -0.8, so the camera slides against
    // the steering.
    EXPECT_FLOAT_EQ(rig->value, -0.8f);
    EXPECT_FLOAT_EQ(rig->pivotMoveSpeed, 2.0f);
    // From 0 the pivot goes the fraction 2 × kStep of the way to -0.8; y and z stay as set.
    EXPECT_NEAR(rig->targetPivotPosition.x, -0.8f * 2.0f * kStep, 1e-5f);
    EXPECT_EQ(chase->transform().localPosition(), Vec3(rig->targetPivotPosition.x, 1.5f, 0.5f));

    input->holdAxis(Input::kHorizontal, -1.0f);  // steering left
    frame();
    EXPECT_FLOAT_EQ(rig->value, 0.8f);

    input->freeAxis(Input::kHorizontal);
    const float pivotBefore = rig->targetPivotPosition.x;
    frame();
    EXPECT_FLOAT_EQ(rig->value, 0.0f);
    // With the steering released, the pivot speed eases from 2 towards 10 by kStep of the gap, and
    // the pivot moves with the speed already raised.
    const float speed = math::lerp(2.0f, 10.0f, kStep);
    EXPECT_FLOAT_EQ(rig->pivotMoveSpeed, speed);
    EXPECT_NEAR(rig->targetPivotPosition.x, math::lerp(pivotBefore, 0.0f, speed * kStep), 1e-5f);
    frames(600);
    EXPECT_NEAR(rig->targetPivotPosition.x, 0.0f, 1e-4f);
    EXPECT_NEAR(rig->pivotMoveSpeed, 10.0f, 1e-3f);
}

// The pivot reads the platform's own axis, which the on-screen steering does not move.
TEST_F(CarCameraTest, OnScreenSteeringLeavesThePivotCentred) {
    build({.carInput = true});
    input->pressControl(Input::Control::SteerRight);
    frames(30);
    // The on-screen steering has settled at nearly full right, which shows that the pivot is
    // reading another axis.
    EXPECT_GT(input->getAxis(Input::kHorizontal), 0.99f);
    EXPECT_FLOAT_EQ(rig->value, 0.0f);
    EXPECT_FLOAT_EQ(rig->targetPivotPosition.x, 0.0f);
}

}  // namespace
}  // namespace ss::testing
