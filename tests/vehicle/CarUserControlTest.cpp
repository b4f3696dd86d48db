#include "vehicle/CarUserControl.h"

#include "support/VehicleFixture.h"
#include "vehicle/CarController.h"

#include <string>

namespace ss::testing {
namespace {

// The player's car on flat ground with its drive model and the player's input component.
class CarUserControlTest : public VehicleFixture {
protected:
    CarUserControlTest() {
        flatGround();
        car = buildCar();
        controller = &addCarController(car);
        Scene::BuildScope build(scene());
        control = &car.root->addComponent<CarUserControl>();
    }

    VehicleTestCar car;
    CarController* controller = nullptr;
    CarUserControl* control = nullptr;
};

TEST_F(CarUserControlTest, TakesTheDriveModelOnItsOwnObject) { EXPECT_EQ(control->m_Car.get(), controller); }

struct AxisCase {
    const char* name;
    float horizontal;
    float vertical;
    float accel;  // what the drive model keeps of the vertical axis
    float brake;
};

class CarUserControlAxisTest : public CarUserControlTest, public ::testing::WithParamInterface<AxisCase> {};

// The vertical axis goes in as throttle and as foot brake: its positive part drives, its
// negative part brakes or reverses.
TEST_P(CarUserControlAxisTest, PassesTheAxesToMoveInThePhysicsStep) {
    const AxisCase& c = GetParam();
    input->holdAxis(Input::kHorizontal, c.horizontal);
    input->holdAxis(Input::kVertical, c.vertical);
    steps(1);  // the car is still at rest when the first step's input arrives
    EXPECT_FLOAT_EQ(controller->AccelInput(), c.accel);
    EXPECT_FLOAT_EQ(controller->BrakeInput(), c.brake);
    EXPECT_FLOAT_EQ(controller->CurrentSteerAngle(), c.horizontal * controller->m_MaximumSteerAngle);
}

INSTANTIATE_TEST_SUITE_P(Cases, CarUserControlAxisTest,
                         ::testing::Values(AxisCase{"FullThrottle", 0.0f, 1.0f, 1.0f, 0.0f},
                                           AxisCase{"FullBrakeOrReverse", 0.0f, -1.0f, 0.0f, 1.0f},
                                           AxisCase{"Coasting", 0.0f, 0.0f, 0.0f, 0.0f},
                                           AxisCase{"HalfThrottleSteeringLeft", -1.0f, 0.5f, 0.5f, 0.0f},
                                           AxisCase{"HalfBrakeSteeringRight", 0.6f, -0.5f, 0.0f, 0.5f}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

TEST_F(CarUserControlTest, FullThrottleDrivesTheCarForwards) {
    input->holdAxis(Input::kVertical, 1.0f);
    seconds(2.0f);
    EXPECT_GT(car.root->transform().inverseTransformDirection(car.body->velocity()).z, 3.0f);
}

// The race switches the control off until the countdown ends.
TEST_F(CarUserControlTest, GivesNoInputUntilTheRaceSwitchesItOn) {
    control->setEnabled(false);
    input->holdAxis(Input::kHorizontal, 1.0f);
    input->holdAxis(Input::kVertical, 1.0f);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(controller->AccelInput(), 0.0f);
    EXPECT_FLOAT_EQ(controller->CurrentSteerAngle(), 0.0f);
    EXPECT_LT(car.speedMetresPerSecond(), 0.5f);

    control->setEnabled(true);
    steps(1);
    EXPECT_FLOAT_EQ(controller->AccelInput(), 1.0f);
    EXPECT_GT(controller->CurrentSteerAngle(), 0.0f);
}

// On a touch device the on-screen controls under "Car Input" drive the same virtual axes.
TEST_F(CarUserControlTest, OnScreenControlsDriveTheCarThroughTheVirtualAxes) {
    input->pressControl(Input::Control::Throttle);
    input->pressControl(Input::Control::SteerLeft);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(controller->AccelInput(), 1.0f);
    EXPECT_LT(controller->CurrentSteerAngle(), 0.0f);
    input->releaseControl(Input::Control::Throttle);
    input->pressControl(Input::Control::Brake);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(controller->AccelInput(), 0.0f);
    EXPECT_FLOAT_EQ(controller->BrakeInput(), 1.0f);
}

TEST_F(CarUserControlTest, AnObjectWithoutADriveModelIsLeftAlone) {
    GameObject& bare = scene().createObject("Bare");  // outside a build: wakes at once
    const CarUserControl& lone = bare.addComponent<CarUserControl>();
    input->holdAxis(Input::kVertical, 1.0f);
    steps(2);
    EXPECT_FALSE(lone.m_Car);
}

}  // namespace
}  // namespace ss::testing
