#include "support/VehicleFixture.h"

#include "data/PrefsKeys.h"
#include "data/SceneTags.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "vehicle/CarController.h"
#include "vehicle/WheelEffects.h"

#include <cmath>
#include <limits>

namespace ss::testing {
namespace {

using Upgrade = prefs_keys::Upgrade;
constexpr float kMph = CarController::kMetresPerSecondToMph;

class CarControllerTest : public VehicleFixture {
protected:
    CarController& parkedCar(bool player = false) { return VehicleFixture::parkedCar(car, player); }
    void storeLevels(int vehicle, const std::array<int, 5>& levels) {
        const std::array<Upgrade, 5> upgrades{Upgrade::TopSpeed, Upgrade::Torque, Upgrade::Brake, Upgrade::TireTraction,
                                              Upgrade::SteerSensitivity};
        for (std::size_t i = 0; i < upgrades.size(); ++i)
            store->setInt(prefs_keys::upgradeLevel(upgrades[i], vehicle), levels[i]);
    }
    // Moving along the car's heading (+z) at `mph`, with a sideways angle in degrees.
    void setSpeedMph(float mph, float angleFromHeading = 0.0f) {
        const float metresPerSecond = mph / kMph;
        const float radians = angleFromHeading * math::kDeg2Rad;
        car.body->setVelocity({metresPerSecond * std::sin(radians), 0.0f, metresPerSecond * std::cos(radians)});
    }
    // The brake torque the wheel's tyre carries under its load of the last step.
    static float tyreCarries(const WheelCollider& wheel) {
        WheelHit hit;
        wheel.getGroundHit(hit);
        return hit.force * wheel.forwardFriction.peak() * wheel.radius;
    }
    // Full throttle for `duration` seconds, one Move per physics step; calls `watch` after each.
    template <typename Watch>
    void drive(CarController& controller, float duration, Watch watch) {
        for (int i = 0; i < static_cast<int>(duration / kStep); ++i) {
            controller.Move(0.0f, 1.0f, 0.0f, 0.0f);
            steps(1);
            watch();
        }
    }

    // Wheels 0 and 1 are the front pair, which steer; 2 and 3 are the rear pair, which the
    // handbrake locks. The meshes use the same order.
    VehicleTestCar car;
};

// --- Creation ------------------------------------------------------------------------------

TEST_F(CarControllerTest, PlayerCarAddsTheStoredLevelsOfTheStoredVehicleNumber) {
    struct Case {
        const char* name;
        std::array<int, 5> levels;                         // top speed, torque, brake, traction, steer
        float topSpeed, torque, brake, grip, steerHelper;  // grip: the tyres' friction stiffness
    };
    const Case cases[] = {
        {"mixed levels", {1, 2, 3, 4, 5}, 105.0f, 2650.0f, 2300.0f, 1.16f, 0.7f},
        {"level 9 everywhere", {9, 9, 9, 9, 9}, 145.0f, 3175.0f, 2900.0f, 1.36f, 0.78f},
        {"never upgraded", {0, 0, 0, 0, 0}, 100.0f, 2500.0f, 2000.0f, 1.0f, 0.6f},
        // A damaged store: levels outside what the garage sells count as the nearest it does.
        {"out of range", {1000, -4, 9, 10, 0}, 145.0f, 2500.0f, 2900.0f, 1.36f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->deleteAll();
        store->setInt(prefs_keys::vehicleNumber(), 3);
        storeLevels(3, c.levels);
        storeLevels(0, {7, 7, 7, 7, 7});  // another car's levels: not this one's
        CarController& controller = parkedCar(true);
        EXPECT_EQ(controller.vehicleNumber, 3);
        EXPECT_EQ(controller.levelSteerSensitivity, c.levels[4]);
        EXPECT_FLOAT_EQ(controller.m_Topspeed, c.topSpeed);
        EXPECT_FLOAT_EQ(controller.m_FullTorqueOverAllWheels, c.torque);
        EXPECT_FLOAT_EQ(controller.m_BrakeTorque, c.brake);
        for (const WheelCollider* wheel : car.wheels) {
            EXPECT_NEAR(wheel->forwardFriction.stiffness, c.grip, 1e-6f);
            EXPECT_NEAR(wheel->sidewaysFriction.stiffness, c.grip, 1e-6f);
        }
        EXPECT_NEAR(controller.m_SteerHelper, c.steerHelper, 1e-6f);
        // Untouched by upgrades: more traction control or speed sensitivity would make the car
        // slower off the line and turn less at speed.
        EXPECT_FLOAT_EQ(controller.m_TractionControl, 0.2f);
        EXPECT_FLOAT_EQ(controller.m_SteerSensitivity, 0.5f);
        EXPECT_FLOAT_EQ(controller.m_ReverseTorque, 500.0f);
        EXPECT_FLOAT_EQ(controller.m_Downforce, 100.0f);
        EXPECT_FLOAT_EQ(controller.m_SlipLimit, 0.3f);
        // The torque starts held back by the traction control.
        EXPECT_NEAR(controller.CurrentTorque(), c.torque - 0.2f * c.torque, 1e-2f);
        engine.destroy(*car.root);
        engine.destroy(*scene().find("Ground"));
        steps(1);
    }
}

// Upgrades are stored for the player's vehicle 3 and also for this car's own number 7, so reading
// either set would show up as raised values. The car is built by hand so that its number can be
// set before the simulation first advances.
TEST_F(CarControllerTest, OpponentCarReadsNothingFromTheStore) {
    store->setInt(prefs_keys::vehicleNumber(), 3);
    storeLevels(3, {9, 9, 9, 9, 9});
    storeLevels(7, {9, 9, 9, 9, 9});
    flatGround();
    car = buildCar();
    CarController& controller = addCarController(car);
    controller.vehicleNumber = 7;
    seconds(0.1f);
    EXPECT_EQ(controller.vehicleNumber, 7);
    EXPECT_EQ(controller.levelTopSpeed, 0);
    EXPECT_FLOAT_EQ(controller.m_Topspeed, 100.0f);
    EXPECT_FLOAT_EQ(controller.m_FullTorqueOverAllWheels, 2500.0f);
    // The base torque less the base traction control share: 2500 - 0.2 × 2500 = 2000.
    EXPECT_FLOAT_EQ(controller.CurrentTorque(), 2000.0f);
}

TEST_F(CarControllerTest, CreationSetsTheCentreOfMassAndLetsAnyHandbrakeLockTheRear) {
    CarController& controller = parkedCar();
    EXPECT_EQ(car.body->centerOfMass(), Vec3(0.0f, 0.15f, 0.0f));
    // The exact comparison matters: with the largest float as the limit, even a handbrake input of
    // 0.01 gives a torque of about 3.4e36, far more than enough to lock a wheel.
    EXPECT_EQ(controller.m_MaxHandbrakeTorque, std::numeric_limits<float>::max());
}

// --- Move: inputs, steering, wheels --------------------------------------------------------

TEST_F(CarControllerTest, MoveClampsItsInputsAndOnlyANegativeFootbrakeBrakes) {
    struct Case {
        float steering, accel, footbrake, handbrake;
        float steerAngle, accelInput, brakeInput;
        bool rearLocked;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {2.0f, 3.0f, 0.7f, 5.0f, 25.0f, 1.0f, 0.0f, true},  // positive footbrake does nothing
        {-3.0f, -1.0f, -2.0f, 0.0f, -25.0f, 0.0f, 1.0f, false},
        {0.5f, 0.25f, -0.5f, 0.0f, 12.5f, 0.25f, 0.5f, false},
        {nan, nan, nan, nan, 0.0f, 0.0f, 0.0f, false},  // a broken input counts as released
    };
    CarController& controller = parkedCar();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.steering << " " << c.accel << " " << c.footbrake << " " << c.handbrake);
        car.body->setVelocity(Vec3(0.0f));
        car.wheels[2]->brakeTorque = car.wheels[3]->brakeTorque = 0.0f;
        controller.Move(c.steering, c.accel, c.footbrake, c.handbrake);
        EXPECT_FLOAT_EQ(controller.CurrentSteerAngle(), c.steerAngle);
        EXPECT_FLOAT_EQ(controller.AccelInput(), c.accelInput);
        EXPECT_FLOAT_EQ(controller.BrakeInput(), c.brakeInput);
        EXPECT_EQ(car.wheels[3]->brakeTorque == std::numeric_limits<float>::max(), c.rearLocked);
        EXPECT_FLOAT_EQ(car.wheels[0]->steerAngle, c.steerAngle);
        EXPECT_FLOAT_EQ(car.wheels[1]->steerAngle, c.steerAngle);
        EXPECT_FLOAT_EQ(car.wheels[2]->steerAngle, 0.0f);
        for (WheelCollider* wheel : car.wheels) EXPECT_TRUE(std::isfinite(wheel->motorTorque));
    }
}

TEST_F(CarControllerTest, SteerAngleNarrowsWithSpeedUntilTheSpeedTermReachesOne) {
    CarController& controller = parkedCar();
    // Sensitivity 0.5, top speed 100: the term is 0.5 × mph × 1.609344 / 100, reaching 1 at 124.3 mph
    // (above the cap, so it is tested with a higher top speed).
    controller.m_Topspeed = 200.0f;
    for (const float mph : {0.0f, 20.0f, 60.0f, 124.3f, 180.0f}) {
        SCOPED_TRACE(mph);
        setSpeedMph(mph);
        controller.Move(1.0f, 0.0f, 0.0f, 0.0f);
        // The angle slides from 25 towards 10 degrees as the term grows. At 60 mph it is 0.5 × 60
        // × 1.609344 / 200 = 0.241, which gives 25 - 15 × 0.241, about 21.4 degrees.
        const float term = std::min(1.0f, 0.5f * mph * 1.609344f / 200.0f);
        EXPECT_NEAR(controller.CurrentSteerAngle(), 25.0f + (10.0f - 25.0f) * term, 0.01f);
    }
}

TEST_F(CarControllerTest, WheelMeshesFollowTheirWheelColliders) {
    CarController& controller = parkedCar();
    // The first Move() sets the steering and the step lets the wheel poses change. Only the second
    // Move() can copy those new poses to the meshes, so without it the comparison would be against
    // stale transforms.
    controller.Move(1.0f, 0.0f, 0.0f, 0.0f);
    steps(1);
    controller.Move(1.0f, 0.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < car.wheels.size(); ++i) {
        Vec3 position;
        Quat rotation;
        car.wheels[i]->getWorldPose(position, rotation);
        EXPECT_LT(glm::distance(car.meshes[i]->transform().position(), position), 1e-4f) << i;
        EXPECT_LT(math::angle(car.meshes[i]->transform().rotation(), rotation), 0.01f) << i;
    }
}

TEST_F(CarControllerTest, DriveTypeChoosesTheDrivenWheels) {
    struct Case {
        CarController::CarDriveType type;
        std::array<float, 4> share;  // of the current torque; 0 = not driven, so no torque left on it
    };
    const Case cases[] = {
        {CarController::CarDriveType::FourWheelDrive, {0.25f, 0.25f, 0.25f, 0.25f}},
        {CarController::CarDriveType::FrontWheelDrive, {0.5f, 0.5f, 0.0f, 0.0f}},
        {CarController::CarDriveType::RearWheelDrive, {0.0f, 0.0f, 0.5f, 0.5f}},
    };
    CarController& controller = parkedCar();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        controller.m_CarDriveType = c.type;
        // A leftover value on every wheel shows that Move() writes 0 to the wheels that are not
        // driven instead of skipping them.
        for (WheelCollider* wheel : car.wheels) wheel->motorTorque = 77.0f;
        // Read before Move(), because traction control changes the torque only after it has been
        // handed to the wheels. In the first case that is 2000, so each wheel gets 0.8 × 2000 ×
        // 0.25 = 400.
        const float torque = controller.CurrentTorque();
        controller.Move(0.0f, 0.8f, 0.0f, 0.0f);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(car.wheels[i]->motorTorque, 0.8f * torque * c.share[i]) << i;
        }
    }
}

// --- Braking and reversing -----------------------------------------------------------------

TEST_F(CarControllerTest, BrakeInputBrakesWhileMovingForwardsAndReversesOtherwise) {
    struct Case {
        const char* name;
        float mph, angle;
        bool reverses;
    };
    const Case cases[] = {
        {"forwards at 30 mph", 30.0f, 0.0f, false},
        {"just above 5 mph", 5.1f, 0.0f, false},
        {"just below 5 mph", 4.9f, 0.0f, true},
        {"at rest", 0.0f, 0.0f, true},
        {"30 mph but 49 degrees off the heading", 30.0f, 49.0f, false},
        {"30 mph but 50 degrees off the heading", 30.0f, 50.5f, true},
        {"30 mph backwards", 30.0f, 180.0f, true},
    };
    CarController& controller = parkedCar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.reversing = !c.reverses;
        setSpeedMph(c.mph, c.angle);
        controller.Move(0.0f, 0.0f, -1.0f, 0.0f);
        EXPECT_EQ(controller.reversing, c.reverses);
        for (WheelCollider* wheel : car.wheels) {
            // The full 2000 N m is more than the parked test car's tyres carry: the brake stops there.
            EXPECT_FLOAT_EQ(wheel->brakeTorque, c.reverses ? 0.0f : std::min(2000.0f, tyreCarries(*wheel)));
            if (c.reverses) {
                EXPECT_FLOAT_EQ(wheel->motorTorque, -500.0f);
            }
        }
    }
}

// Rolling slowly (backing up at 3 mph, under the speed at which the brake pedal brakes) the
// released pedal lets go of the brakes; only a car brought to rest holds them (see below).
TEST_F(CarControllerTest, ReleasedBrakeAtLowSpeedKeepsReversingButLetsGoOfTheBrakes) {
    CarController& controller = parkedCar();
    controller.reversing = true;
    for (WheelCollider* wheel : car.wheels) wheel->brakeTorque = 123.0f;
    setSpeedMph(3.0f, 180.0f);
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(controller.reversing);
    for (WheelCollider* wheel : car.wheels) EXPECT_FLOAT_EQ(wheel->brakeTorque, 0.0f);
    setSpeedMph(30.0f);
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);  // moving forwards: brakes released, not reversing
    EXPECT_FALSE(controller.reversing);
    for (WheelCollider* wheel : car.wheels) EXPECT_FLOAT_EQ(wheel->brakeTorque, 0.0f);
}

// The foot brake asks no more of a tyre than it carries: a weak brake goes on whole, one stronger
// than the tyres is held at their limit, and no wheel locks and slides.
TEST_F(CarControllerTest, FullBrakeGoesOnUpToWhatTheTyreCarriesAndLocksNoWheel) {
    struct Case {
        const char* name;
        float brakeTorque;
        bool wholeTorque;
    };
    const Case cases[] = {{"a weak brake", 300.0f, true}, {"a brake far stronger than the tyres", 1.0e6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarController& controller = parkedCar();
        controller.m_BrakeTorque = c.brakeTorque;
        for (int i = 0; i < 500 && controller.CurrentSpeed() < 40.0f; ++i) {
            controller.Move(0.0f, 1.0f, 0.0f, 0.0f);
            steps(1);
        }
        float mostSlip = 0.0f;
        for (int i = 0; i < 500 && controller.CurrentSpeed() > 5.0f; ++i) {
            controller.Move(0.0f, 0.0f, -1.0f, 0.0f);
            for (WheelCollider* wheel : car.wheels) {
                if (c.wholeTorque) {
                    EXPECT_FLOAT_EQ(wheel->brakeTorque, c.brakeTorque);
                }
                WheelHit hit;
                wheel->getGroundHit(hit);
                mostSlip = std::max(mostSlip, -hit.forwardSlip);
            }
            steps(1);
        }
        EXPECT_LT(controller.CurrentSpeed(), 5.0f);
        EXPECT_LT(mostSlip, 0.5f);  // a locked wheel slides at a slip of 1
        engine.destroy(*car.root);
        engine.destroy(*scene().find("Ground"));
        steps(1);
    }
}

// A car brought to rest with neither pedal pressed holds its brakes (a car nudged on the grid by
// another rolled away for hundreds of metres); the throttle lets go of them.
TEST_F(CarControllerTest, ACarLeftStandingHoldsItsBrakesWhenPushedUntilAPedalIsPressed) {
    CarController& controller = parkedCar();
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    steps(1);
    const Vec3 parked = car.position();
    car.body->setVelocity({0.0f, 0.0f, 5.0f});  // shoved from behind
    for (int i = 0; i < 150; ++i) {
        controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
        steps(1);
    }
    EXPECT_LT(glm::distance(car.position(), parked), 3.0f);  // rolling free, it would go on for 100 m
    EXPECT_LT(controller.CurrentSpeed(), 0.5f);
    drive(controller, 3.0f, [] {});
    EXPECT_GT(controller.CurrentSpeed(), 10.0f);
    for (WheelCollider* wheel : car.wheels) EXPECT_FLOAT_EQ(wheel->brakeTorque, 0.0f);
}

TEST_F(CarControllerTest, PullingBackFromRestDrivesTheCarBackwards) {
    CarController& controller = parkedCar();
    for (int i = 0; i < 150; ++i) {
        controller.Move(0.0f, 0.0f, -1.0f, 0.0f);
        steps(1);
    }
    EXPECT_TRUE(controller.reversing);
    // The car faces +z, so a negative z velocity means it is going backwards.
    EXPECT_LT(car.body->velocity().z, -1.0f);
    // The pull still counts as brake input although it is driving the wheels in reverse.
    EXPECT_GT(controller.BrakeInput(), 0.0f);
}

TEST_F(CarControllerTest, HandbrakeLocksTheRearWheelsAndBringsTheCarToRest) {
    CarController& controller = parkedCar();
    drive(controller, 3.0f, [] {});
    ASSERT_GT(controller.CurrentSpeed(), 20.0f);
    for (int i = 0; i < 500; ++i) {
        controller.Move(0.0f, 0.0f, 0.0f, 0.01f);
        EXPECT_EQ(car.wheels[2]->brakeTorque, 0.01f * std::numeric_limits<float>::max());
        EXPECT_EQ(car.wheels[0]->brakeTorque, 0.0f);
        steps(1);
    }
    EXPECT_LT(controller.CurrentSpeed(), 0.5f);
    EXPECT_TRUE(std::isfinite(car.position().z));

    // Released at a standstill, the handbrake's lock goes (the car standing holds only its foot
    // brakes, up to what the tyres carry) and the rear wheels turn again: the car drives off.
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_LE(car.wheels[2]->brakeTorque, controller.m_BrakeTorque);
    drive(controller, 3.0f, [] {});
    EXPECT_GT(controller.CurrentSpeed(), 10.0f);
}

// --- Speed, cap, gears and revs ------------------------------------------------------------

TEST_F(CarControllerTest, SpeedMeasures) {
    CarController& controller = parkedCar();
    // A 3-4-5 triangle gives exactly 5 m/s, about 11.2 mph, and shows that sideways motion counts
    // towards the speed.
    car.body->setVelocity({3.0f, 0.0f, 4.0f});  // 5 m/s
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(controller.CurrentSpeed(), 5.0f * 2.23693629f);
    EXPECT_FLOAT_EQ(controller.speed, 5.0f * 2.23693629f);
    EXPECT_FLOAT_EQ(controller.MaxSpeed(), 100.0f);

    // The unit changes the speed field, 5 × 3.6 = 18, while CurrentSpeed() stays in mph for the
    // code that relies on it.
    controller.m_SpeedType = CarController::SpeedType::KPH;
    car.body->setVelocity({3.0f, 0.0f, 4.0f});
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(controller.speed, 18.0f);
    EXPECT_FLOAT_EQ(controller.CurrentSpeed(), 5.0f * 2.23693629f);  // still mph
}

TEST_F(CarControllerTest, SpeedAboveTheTopSpeedIsCutBackInTheSameStepWhateverTheDirection) {
    struct Case {
        CarController::SpeedType type;
        float factor;
    };
    CarController& controller = parkedCar();
    for (const Case& c : {Case{CarController::SpeedType::MPH, kMph}, Case{CarController::SpeedType::KPH, 3.6f}}) {
        controller.m_SpeedType = c.type;
        // This is 70 m/s, about 157 mph or 252 km/h, so over the limit of 100 in both units. The
        // vertical part counts too. The cap leaves 100 / 2.23693629 = 44.7 m/s, or 100 / 3.6 =
        // 27.8 m/s.
        const Vec3 velocity{-20.0f, 30.0f, 60.0f};
        car.body->setVelocity(velocity);
        controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_NEAR(glm::length(car.body->velocity()), 100.0f / c.factor, 1e-3f);
        EXPECT_LT(math::angle(car.body->velocity(), velocity), 0.01f);
    }
}

TEST_F(CarControllerTest, FullThrottleClimbsTheGearsWithRevsInRangeAndHoldsTheTopSpeed) {
    CarController& controller = parkedCar();
    int lastGear = 0;
    float highestSpeed = 0.0f;
    drive(controller, 30.0f, [&] {
        // Checked after every step: the gear may stay or rise by one, so a skipped gear fails just
        // as a downshift does.
        EXPECT_GE(controller.GearNumber(), lastGear);  // flat out, never a downshift
        EXPECT_LE(controller.GearNumber(), lastGear + 1);
        lastGear = controller.GearNumber();
        EXPECT_GE(controller.Revs(), 0.0f);
        EXPECT_LE(controller.Revs(), 1.0f);
        highestSpeed = std::max(highestSpeed, controller.speed);
    });
    EXPECT_EQ(lastGear, CarController::NoOfGears - 1);
    EXPECT_GT(controller.Revs(), 0.9f);
    EXPECT_GT(controller.speed, 95.0f);
    // Leaves 1 mph of room above the cap of 100 for what a physics step can add.
    EXPECT_LE(highestSpeed, 101.0f);
}

TEST_F(CarControllerTest, GearsChangeOneAtATime) {
    CarController& controller = parkedCar();
    // At 95 of 100 mph the car belongs in gear 4, but each Move() shifts by one at most, so it
    // takes four calls from gear 0. From a standstill it takes four more to get back down.
    setSpeedMph(95.0f);
    for (int expected = 1; expected <= 4; ++expected) {
        controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(controller.GearNumber(), expected);
        setSpeedMph(95.0f);
    }
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(controller.GearNumber(), 4);  // the top gear
    for (int expected = 3; expected >= 0; --expected) {
        car.body->setVelocity(Vec3(0.0f));
        controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(controller.GearNumber(), expected);
    }
}

TEST_F(CarControllerTest, RevsRiseThroughEachGearAndStartLowerInTheNext) {
    CarController& controller = parkedCar();
    controller.m_RevRangeBoundary = 0.6f;
    std::vector<float> revsAtShift;
    int gear = 0;
    float previous = 0.0f;
    drive(controller, 25.0f, [&] {
        if (controller.GearNumber() != gear) {
            // The revs of the call before the change are stored, because by now Revs() already
            // belongs to the new gear.
            revsAtShift.push_back(previous);
            gear = controller.GearNumber();
        }
        previous = controller.Revs();
    });
    // Gears run from 0 to 4, so a full climb has four shifts.
    ASSERT_EQ(revsAtShift.size(), 4u);
    for (float revs : revsAtShift) EXPECT_GT(revs, 0.5f);  // high in the gear at each shift
}

TEST_F(CarControllerTest, KphCarTopsOutInTheFourthGear) {
    CarController& controller = parkedCar();
    controller.m_SpeedType = CarController::SpeedType::KPH;
    controller.m_Topspeed = 160.0f;  // km/h, about 99 mph
    drive(controller, 30.0f, [] {});
    EXPECT_GT(controller.speed, 155.0f);
    // mph over a top speed in km/h: about 0.62 at the cap.
    EXPECT_EQ(controller.GearNumber(), 3);
}

// --- Steer helper --------------------------------------------------------------------------

class SteerHelperTest : public CarControllerTest {
protected:
    // Turns the car to `yaw` degrees and sets it moving straight ahead of where it pointed before.
    float turnAfterHeadingChange(CarController& controller, float yaw) {
        // The yaw is absolute, not added to the last one. Move() compares it with the heading it
        // remembered and turns the velocity by a share of the difference; the signed angle
        // returned is that turn. No step runs in between, so physics cannot alter the velocity,
        // and 10 m/s is well below the speed cap.
        car.root->transform().setRotation(math::euler(0.0f, yaw, 0.0f));
        const Vec3 before{0.0f, 0.0f, 10.0f};
        car.body->setVelocity(before);
        controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
        return math::signedAngle(before, car.body->velocity(), math::kUp);
    }
};

// Half of the heading change reaches the velocity: from 0 to 6 degrees gives 3, then from 6 to 2
// gives -2. The second result holds only if the first call updated the remembered heading.
TEST_F(SteerHelperTest, TurnsTheVelocityWithTheHeadingByTheHelperShare) {
    CarController& controller = parkedCar();
    controller.m_SteerHelper = 0.5f;
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);  // heading reference: 0
    EXPECT_NEAR(turnAfterHeadingChange(controller, 6.0f), 3.0f, 0.01f);
    EXPECT_NEAR(turnAfterHeadingChange(controller, 2.0f), -2.0f, 0.01f);  // from 6 back to 2
}

// The full share is used, so the result equals the heading change or 0. From 0 to 10.5 is ignored
// but remembered, which makes 5.5 a turn of -5. From 357 to 2 the plain difference is -355, so it
// is ignored as well.
TEST_F(SteerHelperTest, AJumpOfTenDegreesOrMoreIsNoTurn) {
    CarController& controller = parkedCar();
    controller.m_SteerHelper = 1.0f;
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(turnAfterHeadingChange(controller, 10.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(turnAfterHeadingChange(controller, 5.5f), -5.0f, 0.01f);  // the jump became the reference
    EXPECT_NEAR(turnAfterHeadingChange(controller, 357.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(turnAfterHeadingChange(controller, 2.0f), 0.0f, 1e-3f);  // the wrap from 359 to 0 counts as a jump
}

TEST_F(SteerHelperTest, InTheAirNothingTurnsAndTheOldHeadingIsKept) {
    CarController& controller = parkedCar();
    controller.m_SteerHelper = 1.0f;
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 parked = car.position();
    car.root->transform().setPosition(parked + Vec3(0.0f, 5.0f, 0.0f));
    // The wheels find out whether they touch the ground during a physics step, so moving the car
    // is not enough by itself.
    steps(1);
    ASSERT_FALSE(car.wheels[0]->isGrounded());
    EXPECT_NEAR(turnAfterHeadingChange(controller, 8.0f), 0.0f, 1e-3f);
    // Back on the ground, the reference is still the heading from before the jump.
    car.root->transform().setPosition(parked);
    // Removes the speed given by the helper and gained in the fall, so that the car stays in place
    // while the step finds the ground again.
    car.body->setVelocity(Vec3(0.0f));
    steps(1);
    ASSERT_TRUE(car.wheels[0]->isGrounded());
    // The whole 8 degrees count because the reference is still 0. Had the call in the air stored
    // its heading, the difference here would be 0.
    EXPECT_NEAR(turnAfterHeadingChange(controller, 8.0f), 8.0f, 0.05f);
}

// --- Traction control and wheel spin -------------------------------------------------------

TEST_F(CarControllerTest, TractionControlGivesTorqueBackOneStepPerDrivenWheel) {
    struct Case {
        CarController::CarDriveType type;
        int drivenWheels;
    };
    for (const Case& c :
         {Case{CarController::CarDriveType::FourWheelDrive, 4}, Case{CarController::CarDriveType::FrontWheelDrive, 2},
          Case{CarController::CarDriveType::RearWheelDrive, 2}}) {
        SCOPED_TRACE(c.drivenWheels);
        CarController& controller = parkedCar();
        controller.m_CarDriveType = c.type;
        const float start = controller.CurrentTorque();  // 2500 - 0.2 × 2500
        controller.Move(0.0f, 0.0f, 0.0f, 0.0f);         // at rest: no slip
        EXPECT_FLOAT_EQ(controller.CurrentTorque(), start + 10.0f * 0.2f * static_cast<float>(c.drivenWheels));
        for (int i = 0; i < 200; ++i) controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(controller.CurrentTorque(), 2500.0f);  // never above the full torque
        engine.destroy(*car.root);
        engine.destroy(*scene().find("Ground"));
        steps(1);
    }
}

TEST_F(CarControllerTest, TractionControlCutsTorqueWhileTheWheelsSpin) {
    CarController& controller = parkedCar();
    controller.m_FullTorqueOverAllWheels = 40000.0f;  // far more than the tyres can take
    controller.m_TractionControl = 1.0f;
    // Each call gives back 10 × 1.0 per wheel, 40 for four, so 950 calls lift the starting 2000 to
    // 40000. No step runs, so the car stays at rest meanwhile.
    for (int i = 0; i < 1000; ++i) controller.Move(0.0f, 0.0f, 0.0f, 0.0f);  // let it climb to full
    ASSERT_FLOAT_EQ(controller.CurrentTorque(), 40000.0f);
    float lowest = controller.CurrentTorque();
    drive(controller, 1.0f, [&] { lowest = std::min(lowest, controller.CurrentTorque()); });
    EXPECT_LT(lowest, 40000.0f - 100.0f);
    EXPECT_GE(lowest, -10.0f);  // at most one step below zero
}

// The step is 10 times the traction control value, so at 0 neither slip nor grip moves the torque.
// It stays at its starting 2000 although the full torque now allows 40000.
TEST_F(CarControllerTest, WithoutTractionControlTheTorqueNeverChanges) {
    CarController& controller = parkedCar();
    controller.m_FullTorqueOverAllWheels = 40000.0f;
    controller.m_TractionControl = 0.0f;
    const float start = controller.CurrentTorque();
    drive(controller, 1.0f, [&] { EXPECT_FLOAT_EQ(controller.CurrentTorque(), start); });
}

TEST_F(CarControllerTest, OnlyOneWheelStartsTheSkidSoundAndGripEndsIt) {
    auto clip = std::make_shared<AudioClip>("Tyre Skid", 22050, 1, std::vector<float>(22050, 0.1f));
    engine.resources().add<const AudioClip>("Tyre Skid", clip);
    CarController& controller = parkedCar();
    std::array<WheelEffects*, 4> effects{};
    {
        Scene::BuildScope build(scene());
        for (std::size_t i = 0; i < 4; ++i) {
            // With play-on-awake off, a sound that is playing must have been started through
            // WheelEffects, which is what the count below relies on.
            car.wheels[i]->gameObject().addComponent<AudioSource>().setPlayOnAwake(false);
            effects[i] = &car.wheels[i]->gameObject().addComponent<WheelEffects>();
            // The controller gets the same components in wheel order, so index 0 here is the wheel
            // expected to make the sound.
            controller.m_WheelEffects[i] = effects[i];
        }
    }
    steps(1);
    auto playing = [&] {
        int count = 0;
        for (WheelEffects* wheel : effects) count += wheel->PlayingAudio() ? 1 : 0;
        return count;
    };
    controller.m_SlipLimit = 0.0f;  // every wheel counts as slipping
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(playing(), 1);
    EXPECT_TRUE(effects[0]->PlayingAudio());
    // All four wheels still slip, but the sound that is already playing must keep the others
    // silent.
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(playing(), 1);
    controller.m_SlipLimit = 100.0f;  // all grip
    controller.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(playing(), 0);
}

// --- Weight pickup -------------------------------------------------------------------------

TEST_F(CarControllerTest, WeightPickupLightensTheCarThenSettlesItHeavierOnTheRoad) {
    CarController& controller = parkedCar();
    const float templateMass = car.body->mass();
    auto pickup = [&](const std::string& tag) {
        Scene::BuildScope build(scene());
        GameObject& zone = scene().createObject("Pickup " + tag);
        zone.setTag(tag);
        zone.transform().setPosition(car.position());
        BoxCollider& box = zone.addComponent<BoxCollider>();
        box.size = Vec3(6.0f);
        box.isTrigger = true;
    };
    pickup("fence_hit");
    steps(2);
    EXPECT_FLOAT_EQ(car.body->mass(), templateMass);
    EXPECT_FLOAT_EQ(controller.m_Downforce, 100.0f);

    pickup(std::string(SceneTags::kWeightPickup));
    steps(2);
    EXPECT_FLOAT_EQ(car.body->mass(), 800.0f);
    EXPECT_FLOAT_EQ(controller.m_Downforce, 200.0f);
    seconds(1.8f);
    EXPECT_FLOAT_EQ(car.body->mass(), 800.0f);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(car.body->mass(), 200.0f);
    EXPECT_FLOAT_EQ(controller.m_Downforce, 1000.0f);
}

}  // namespace
}  // namespace ss::testing
