#include "AIDriverFixture.h"

#include "platform/core/Random.h"

#include <limits>

namespace ss::testing {
namespace {

using Condition = CarAIControl::BrakeCondition;

constexpr float kMph = CarController::kMetresPerSecondToMph;

// A car with its drive model and AI driver but no tracker (so no route to read bends from),
// resting at the origin facing +z, and an object it may drive at. The driver is switched on
// after the car has settled, as the race manager does at the start: a car once held on the
// handbrake keeps its rear wheels locked until it moves (the drive model releases them only then).
class CarAIControlTest : public AIDriverFixture {
protected:
    void SetUp() override {
        flatGround();
        car = buildCar();
        controller = &addCarController(car);
        {
            Scene::BuildScope build(scene());
            driver = &car.root->addComponent<CarAIControl>();
            target = &scene().createObject("Target");
        }
        settle();
    }

    // Lets whatever was just built come to rest, the driver switched off meanwhile.
    void settle() {
        driver->setEnabled(false);
        seconds(1.0f);
        driver->setEnabled(true);
    }

    // The target `distance` away at `bearing` degrees from the car's nose (positive: to the
    // right), facing `facing` degrees away from the car's heading.
    void placeTarget(float distance, float bearing, float facing = 0.0f) {
        const Transform& pose = car.root->transform();
        const Vec3 position = pose.position() + math::angleAxis(bearing, math::kUp) * pose.forward() * distance;
        target->transform().setPositionAndRotation(position, math::angleAxis(facing, math::kUp) * pose.rotation());
    }
    void driveAtTarget(Condition condition) {
        driver->m_BrakeCondition = condition;
        driver->m_Target = target;
        driver->m_Driving = true;
    }
    // The throttle wander of the step just run.
    float wander() const {
        const float time = static_cast<float>(engine.time().fixedTime());
        return 0.9f + 0.1f * Random::perlinNoise(time * driver->m_AccelWanderSpeed, driver->randomPerlin());
    }
    // The steering input of the last step; at a standstill the wheels turn by it times full lock.
    float steering() const { return controller->CurrentSteerAngle() / controller->m_MaximumSteerAngle; }

    VehicleTestCar car;
    CarController* controller = nullptr;
    CarAIControl* driver = nullptr;
    GameObject* target = nullptr;
};

TEST_F(CarAIControlTest, CreationFindsTheCarAndDrawsANoiseRowOfItsOwn) {
    GameObject& other = scene().createObject("Other");
    other.addComponent<CarAIControl>();
    steps(1);
    const float mine = driver->randomPerlin();
    const float theirs = other.getComponent<CarAIControl>()->randomPerlin();
    EXPECT_GE(mine, 0.0f);
    EXPECT_LE(mine, 1.0f);
    EXPECT_NE(mine, theirs);
    // Only the driver without a car says so.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0],
                ::testing::HasSubstr("CarAIControl on 'Other': the car needs a CarController and a Rigidbody"));
}

TEST_F(CarAIControlTest, WithoutATargetOrWhileNotDrivingTheCarIsHeldOnAllBrakes) {
    driver->m_Driving = true;  // but no target
    for (int pass = 0; pass < 2; ++pass) {
        const Vec3 start = car.position();
        seconds(2.0f);
        EXPECT_EQ(controller->AccelInput(), 0.0f) << pass;
        EXPECT_EQ(controller->BrakeInput(), 1.0f) << pass;
        EXPECT_EQ(controller->CurrentSteerAngle(), 0.0f) << pass;
        EXPECT_EQ(car.wheels[2]->brakeTorque, std::numeric_limits<float>::max()) << "handbrake, pass " << pass;
        EXPECT_LT(glm::distance(start, car.position()), 0.05f) << pass;
        // Next: a target, but not driving.
        driver->m_Target = target;
        driver->m_Driving = false;
        placeTarget(20.0f, 0.0f);
    }
}

TEST_F(CarAIControlTest, SetTargetStartsDriving) {
    placeTarget(30.0f, 0.0f);
    driver->SetTarget(*target);
    EXPECT_TRUE(driver->m_Driving);
    EXPECT_EQ(driver->m_Target.get(), target);
    steps(1);
    EXPECT_GT(controller->AccelInput(), 0.8f);
}

TEST_F(CarAIControlTest, FromRestItGivesFullThrottleLessTheWander) {
    placeTarget(20.0f, 0.0f);
    driveAtTarget(Condition::NeverBrake);
    for (int i = 0; i < 50; ++i) {
        steps(1);
        // 100 mph short, times 0.04, is full throttle before the wander takes its share.
        ASSERT_NEAR(controller->AccelInput(), wander(), 1e-5f) << "step " << i;
        ASSERT_GE(controller->AccelInput(), 0.9f);
        ASSERT_LE(controller->AccelInput(), 1.0f);
        ASSERT_EQ(controller->BrakeInput(), 0.0f);
    }
    EXPECT_NEAR(steering(), 0.0f, 0.01f);
}

TEST_F(CarAIControlTest, TwoMphTooFastIsFullBrakingLessTheWander) {
    placeTarget(50.0f, 0.0f);
    driveAtTarget(Condition::NeverBrake);
    car.body->setVelocity(car.root->transform().forward() * (102.0f / kMph));
    steps(1);
    EXPECT_EQ(controller->AccelInput(), 0.0f);
    EXPECT_NEAR(controller->BrakeInput(), wander(), 1e-4f);
    EXPECT_GE(controller->BrakeInput(), 0.9f);
}

struct SteerCase {
    float bearing;
    float steer;
};

class CarAIControlSteerTest : public CarAIControlTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(CarAIControlSteerTest, SteersByTheTargetsBearingUpToFullLockAtTwentyDegrees) {
    placeTarget(20.0f, GetParam().bearing);
    driveAtTarget(Condition::NeverBrake);
    steps(1);
    EXPECT_NEAR(steering(), GetParam().steer, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Bearings, CarAIControlSteerTest,
                         ::testing::Values(SteerCase{0.0f, 0.0f}, SteerCase{10.0f, 0.5f}, SteerCase{-5.0f, -0.25f},
                                           SteerCase{-30.0f, -1.0f}, SteerCase{120.0f, 1.0f}));

struct DesiredCase {
    const char* name;
    Condition condition;
    float distance;
    float facing;    // of the target, from the car's heading
    float spin;      // the car's yaw rate, radians per second
    float expected;  // mph
    CarController::SpeedType unit = CarController::SpeedType::MPH;
    float topSpeed = 100.0f;  // in that unit
};

class CarAIControlDesiredSpeedTest : public CarAIControlTest, public ::testing::WithParamInterface<DesiredCase> {};

TEST_P(CarAIControlDesiredSpeedTest, CautionBlendsFromTopSpeedDownToTheCautiousShare) {
    const DesiredCase& c = GetParam();
    controller->m_SpeedType = c.unit;
    controller->m_Topspeed = c.topSpeed;
    placeTarget(c.distance, 0.0f, c.facing);
    driveAtTarget(c.condition);
    car.body->setAngularVelocity({0.0f, c.spin, 0.0f});
    steps(1);
    EXPECT_NEAR(driver->desiredSpeed(), c.expected, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, CarAIControlDesiredSpeedTest,
    ::testing::Values(
        DesiredCase{"NeverBrake", Condition::NeverBrake, 5.0f, 90.0f, 2.0f, 100.0f},
        // near = 0.5: 100 + (5 - 100) * 0.5
        DesiredCase{"TargetHalfTheCautiousDistanceAway", Condition::TargetDistance, 50.0f, 0.0f, 0.0f, 52.5f},
        DesiredCase{"TargetBeyondTheCautiousDistance", Condition::TargetDistance, 150.0f, 0.0f, 0.0f, 100.0f},
        // 1 rad/s * 30 = 30 of 50 degrees: caution 0.6
        DesiredCase{"SpinningWithTheTargetFarAway", Condition::TargetDistance, 150.0f, 0.0f, 1.0f, 43.0f},
        DesiredCase{"RouteTurningHalfTheCautiousAngle", Condition::TargetDirectionDifference, 20.0f, 25.0f, 0.0f,
                    52.5f},
        DesiredCase{"RouteTurningBeyondTheCautiousAngle", Condition::TargetDirectionDifference, 20.0f, -80.0f, 0.0f,
                    5.0f},
        DesiredCase{"SpinningMoreThanTheRouteTurns", Condition::TargetDirectionDifference, 20.0f, 10.0f, 1.0f, 43.0f},
        // A km/h car is driven in mph too: 160.9344 km/h is 100 mph.
        DesiredCase{"KilometresPerHourCar", Condition::NeverBrake, 20.0f, 0.0f, 0.0f, 100.0f,
                    CarController::SpeedType::KPH, 160.9344f},
        DesiredCase{"KilometresPerHourCarCautious", Condition::TargetDistance, 50.0f, 0.0f, 0.0f, 52.5f,
                    CarController::SpeedType::KPH, 160.9344f}),
    [](const ::testing::TestParamInfo<DesiredCase>& info) { return std::string(info.param.name); });

TEST_F(CarAIControlTest, StopsAtTheTargetWhenToldToAndHoldsTheCarThere) {
    placeTarget(30.0f, 0.0f);
    driveAtTarget(Condition::TargetDistance);
    driver->m_StopWhenTargetReached = true;
    float closest = 1e9f;
    for (int i = 0; i < 20 * 50 && driver->m_Driving; ++i) {
        steps(1);
        closest = std::min(closest, glm::distance(car.position(), target->transform().position()));
    }
    ASSERT_FALSE(driver->m_Driving);
    EXPECT_LT(closest, driver->m_ReachTargetThreshold);
    seconds(3.0f);
    EXPECT_EQ(controller->AccelInput(), 0.0f);
    EXPECT_EQ(controller->BrakeInput(), 1.0f);
    EXPECT_LT(car.speedMetresPerSecond(), 0.1f);
    EXPECT_LT(glm::distance(car.position(), target->transform().position()), 4.0f);
}

// Another racing car touching this one: the driver halves its speed for a second after the last
// contact when the other car is ahead, and only renews the time when it is behind.
TEST_F(CarAIControlTest, TouchingACarAheadHalvesTheSpeedForASecondAfterTheLastContact) {
    VehicleTestCar ahead = buildCar({0.0f, 0.5f, 4.22f});  // nose to tail, not quite touching
    addCarController(ahead);
    ahead.root->addComponent<CarAIControl>().setEnabled(false);
    settle();
    placeTarget(200.0f, 0.0f);
    driveAtTarget(Condition::NeverBrake);
    steps(1);
    EXPECT_NEAR(driver->desiredSpeed(), 100.0f, 1e-3f);

    double lastContact = 0.0;
    for (int i = 0; i < 50 && lastContact == 0.0; ++i) {
        steps(1);
        if (driver->avoidOtherCarTime() > 0.0) lastContact = engine.time().fixedTime();
    }
    ASSERT_GT(lastContact, 0.0) << "the car never touched the one ahead";
    EXPECT_EQ(driver->avoidOtherCarSlowdown(), 0.5f);
    steps(1);
    EXPECT_NEAR(driver->desiredSpeed(), 50.0f, 1e-3f);

    ahead.root->transform().setPosition({40.0f, 0.1f, 40.0f});  // out of the way
    steps(2);
    lastContact = driver->avoidOtherCarTime() - 1.0;
    while (engine.time().fixedTime() + kStep < lastContact + 0.9) steps(1);
    EXPECT_NEAR(driver->desiredSpeed(), 50.0f, 1e-3f);
    while (engine.time().fixedTime() < lastContact + 1.05) steps(1);
    EXPECT_NEAR(driver->desiredSpeed(), 100.0f, 1e-3f);
}

struct ContactCase {
    const char* name;
    bool racingCar;  // the other body carries a CarAIControl
    float slowdown;  // expected after the contact
    bool renewsTime;
};

class CarAIControlContactTest : public CarAIControlTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(CarAIControlContactTest, OnlyRacingCarsCountAndOnesBehindDoNotSlowTheCar) {
    const ContactCase& c = GetParam();
    VehicleTestCar behind = buildCar({0.0f, 0.5f, -4.3f});
    if (c.racingCar) behind.root->addComponent<CarAIControl>().setEnabled(false);
    settle();
    placeTarget(200.0f, 0.0f);
    driveAtTarget(Condition::NeverBrake);
    behind.body->setVelocity({0.0f, 0.0f, 6.0f});  // runs into the back of the car
    seconds(0.5f);
    if (!c.renewsTime) {
        EXPECT_EQ(driver->avoidOtherCarTime(), 0.0);
        EXPECT_NEAR(driver->desiredSpeed(), 100.0f, 1e-3f);
        return;
    }
    EXPECT_GT(driver->avoidOtherCarTime(), engine.time().fixedTime());
    EXPECT_EQ(driver->avoidOtherCarSlowdown(), c.slowdown);
    EXPECT_NEAR(driver->desiredSpeed(), 100.0f, 1e-3f);
}

// The race report counts contact starts: one bump is one contact for each car, the one whose
// driver is switched off included; touching anything but a car is none.
TEST_P(CarAIControlContactTest, ABumpIsOneContactForEachCar) {
    const ContactCase& c = GetParam();
    VehicleTestCar behind = buildCar({0.0f, 0.5f, -4.3f});
    CarAIControl* behindDriver = nullptr;
    if (c.racingCar) {
        behindDriver = &behind.root->addComponent<CarAIControl>();
        behindDriver->setEnabled(false);
    }
    settle();
    EXPECT_EQ(driver->carContacts(), 0);
    behind.body->setVelocity({0.0f, 0.0f, 6.0f});
    seconds(0.5f);
    EXPECT_EQ(driver->carContacts(), c.racingCar ? 1 : 0);
    if (behindDriver) {
        EXPECT_EQ(behindDriver->carContacts(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, CarAIControlContactTest,
                         ::testing::Values(ContactCase{"RacingCarBehind", true, 1.0f, true},
                                           ContactCase{"PlainBody", false, 0.0f, false}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ss::testing
