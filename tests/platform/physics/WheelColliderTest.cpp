/*
 * Drives a four-wheeled test car on a mesh road, on a large box and in the air, and checks
 * suspension, grip, slip and wheel pose. Many tests let the car settle first, then set torque,
 * brake or steering, run for a while and read each wheel's ground hit along with the car's motion.
 * Slip is signed: positive forwards when the tyre outruns the ground, negative when it lags, and
 * positive sideways when sliding right.
 */
#include "PhysicsFixture.h"

#include <limits>

namespace ss::testing {
namespace {

class WheelColliderTest : public PhysicsFixture {
protected:
    // A car settled on the road, at rest.
    TestCar parkedCar(const Vec3& position = {0, 0.5f, 0}) {
        meshGround();
        TestCar car = buildCar(position);
        // The car is given time to sink onto its springs and stop swinging, so that tests start
        // from rest.
        seconds(2.0f);
        return car;
    }
    // Full throttle along +z until the car is going at `speed`.
    void accelerateTo(const TestCar& car, float speed) {
        car.setMotorTorque(500.0f);
        // The limit of 1500 steps, or 30 s, ends the loop even if the car never reaches the speed.
        // The torque is then cut but the car keeps rolling.
        for (int i = 0; i < 1500 && car.speed() < speed; ++i) steps(1);
        car.setMotorTorque(0.0f);
    }
};

TEST_F(WheelColliderTest, ParkedCarRestsOnItsWheelsAtTheTargetHeightAndDoesNotCreep) {
    TestCar car = parkedCar();
    for (WheelCollider* wheel : car.wheels) {
        EXPECT_TRUE(wheel->isGrounded());
        EXPECT_NEAR(wheel->suspensionExtension(), 0.1f, 0.01f);  // the spring's target: half the travel
        WheelHit hit;
        ASSERT_TRUE(wheel->getGroundHit(hit));
        // A quarter of the weight is 2943 N; the wide tolerance leaves room for an uneven split
        // between the wheels.
        EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 300.0f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_EQ(hit.collider->gameObject().name(), "Road");
    }
    const Vec3 start = car.position();
    const Vec3 startForward = car.root->transform().forward();
    float highest = 0.0f;
    for (int i = 0; i < 3000; ++i) {  // a minute
        steps(1);
        // The highest speed is kept from each step, because a car shaking on the spot would still
        // pass the distance check at the end.
        highest = std::max(highest, car.speed());
    }
    EXPECT_LT(glm::distance(car.position(), start), 0.01f);
    EXPECT_LT(math::angle(car.root->transform().forward(), startForward), 0.05f);
    EXPECT_LT(highest, 0.01f);  // no trembling either
}

TEST_F(WheelColliderTest, ACarRestsOnItsWheelsOnAVeryLargeBox) {
    // The top is at y = 0, the height the road has elsewhere, so the same suspension figures are
    // expected on a box 2 km wide.
    staticBox("Slab", {0, -0.5f, 0}, {2000, 1, 2000});
    TestCar car = buildCar({0, 0.5f, 0});
    seconds(2.0f);
    for (WheelCollider* wheel : car.wheels) {
        EXPECT_TRUE(wheel->isGrounded());
        EXPECT_NEAR(wheel->suspensionExtension(), 0.1f, 0.01f);
    }
}

TEST_F(WheelColliderTest, WheelsNameTheirBodyFromTheStart) {
    TestCar car = buildCar({0, 0.5f, 0});  // no step yet: what a drive model sees when it wakes
    for (WheelCollider* wheel : car.wheels) EXPECT_EQ(wheel->attachedRigidbody(), car.body);
    EXPECT_EQ(car.root->transform().child(0).gameObject().getComponent<BoxCollider>()->attachedRigidbody(), car.body);
}

TEST_F(WheelColliderTest, SprungMassesShareTheBodysWeight) {
    TestCar car = parkedCar();
    float total = 0.0f;
    for (WheelCollider* wheel : car.wheels) total += wheel->sprungMass();
    // The shares have to add up to the whole mass, however they are split between the wheels.
    EXPECT_NEAR(total, 1200.0f, 1e-2f);
    EXPECT_EQ(car.wheels[0]->attachedRigidbody(), car.body);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesTheCarForwardsWithWheelsRollingAlong) {
    TestCar car = parkedCar();
    car.setMotorTorque(300.0f);
    seconds(5.0f);
    const Vec3 velocity = car.body->velocity();
    EXPECT_GT(velocity.z, 10.0f);
    EXPECT_NEAR(velocity.x, 0.0f, 0.2f);
    EXPECT_NEAR(car.position().x, 0.0f, 0.3f);
    for (WheelCollider* wheel : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(wheel->getGroundHit(hit));
        EXPECT_GT(hit.forwardSlip, 0.0f);  // driving
        EXPECT_LT(hit.forwardSlip, 0.2f);  // but not spinning
        EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f);
        // The tyre turns a little faster than the ground passes, by its slip.
        const float surface = wheel->rpm() * 2.0f * math::kPi / 60.0f * wheel->radius;
        // The tyre's surface speed is its turns per second times its circumference, and slip is
        // the part of it that the ground does not match. A surface speed of 12.5 over ground
        // passing at 12 gives 0.5 / 12.5 = 0.04.
        EXPECT_NEAR((surface - velocity.z) / surface, hit.forwardSlip, 0.01f);
    }
}

TEST_F(WheelColliderTest, TooMuchTorqueSpinsTheWheelsAndShowsAsForwardSlip) {
    TestCar car = parkedCar();
    car.setMotorTorque(3000.0f);
    seconds(0.5f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->getGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 0.5f);
}

TEST_F(WheelColliderTest, BrakesStopTheCarStraightAndHoldIt) {
    struct Case {
        const char* name;
        float torque;
    };
    // The largest float stands for a brake that locks the wheel outright, and must not upset the
    // arithmetic.
    for (const Case& c : {Case{"firm", 900.0f}, Case{"locking", std::numeric_limits<float>::max()}}) {
        TestCar car = parkedCar({0, 0.5f, 0});
        accelerateTo(car, 20.0f);
        const Vec3 brakingAt = car.position();
        const float yaw = car.yawDegrees();
        car.setBrakeTorque(c.torque);
        seconds(6.0f);
        EXPECT_LT(car.speed(), 0.01f) << c.name;
        EXPECT_NEAR(car.yawDegrees(), yaw, 2.0f) << c.name;  // no spin
        EXPECT_NEAR(car.position().x, brakingAt.x, 0.3f) << c.name;
        // Stopping from 20 m/s within 45 m takes a mean deceleration of at least 20² / 90 = 4.4
        // m/s².
        EXPECT_LT(car.position().z - brakingAt.z, 45.0f) << c.name;
        for (WheelCollider* wheel : car.wheels) EXPECT_NEAR(wheel->rpm(), 0.0f, 1e-3f) << c.name;
        const Vec3 stopped = car.position();
        // The brakes stay on after the stop, and the car must not creep under them.
        seconds(5.0f);
        EXPECT_LT(glm::distance(car.position(), stopped), 0.01f) << c.name;
        engine.destroy(*car.root);
        // parkedCar() lays a new road for each case, so the old one has to go along with the car.
        engine.destroy(*scene().find("Road"));
        steps(1);
    }
}

TEST_F(WheelColliderTest, LockedWheelsSlideWithFullNegativeSlip) {
    TestCar car = parkedCar();
    accelerateTo(car, 20.0f);
    car.setBrakeTorque(std::numeric_limits<float>::max());
    // After only 0.1 s the car is still moving fast, so the locked tyres are caught sliding; a
    // standing tyre over moving ground has slip -1.
    steps(5);
    for (WheelCollider* wheel : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(wheel->getGroundHit(hit));
        EXPECT_NEAR(hit.forwardSlip, -1.0f, 0.01f);
        EXPECT_TRUE(std::isfinite(wheel->rpm()));
    }
}

TEST_F(WheelColliderTest, SteeringRightTurnsTheCarRight) {
    TestCar car = parkedCar();
    accelerateTo(car, 10.0f);
    car.setMotorTorque(150.0f);
    car.setSteerAngle(20.0f);
    const float yaw = car.yawDegrees();
    seconds(2.0f);
    EXPECT_GT(car.yawDegrees() - yaw, 30.0f);
    EXPECT_GT(car.position().x, 2.0f);  // right of where it started
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->getGroundHit(hit));
    // A tyre steered by 20° has sin 20° = 0.34 of its direction along the car's right, just above
    // the bound.
    EXPECT_GT(glm::dot(hit.forwardDir, car.root->transform().right()), 0.3f);  // the front tyre points right
    EXPECT_NEAR(glm::length(hit.sidewaysDir), 1.0f, 1e-3f);
    for (WheelCollider* wheel : car.wheels) EXPECT_TRUE(wheel->isGrounded());
}

TEST_F(WheelColliderTest, WheelsInTheAirReportNoContact) {
    TestCar car = buildCar({0, 50, 0});
    car.setMotorTorque(100.0f);
    steps(3);
    for (WheelCollider* wheel : car.wheels) {
        WheelHit hit;
        // A stale value is planted so that the checks below show a failed query clearing the hit
        // rather than leaving it untouched.
        hit.forwardSlip = 5.0f;
        EXPECT_FALSE(wheel->getGroundHit(hit));
        EXPECT_FALSE(wheel->isGrounded());
        EXPECT_EQ(hit.normal, Vec3(0.0f));
        EXPECT_EQ(hit.forwardSlip, 0.0f);
        EXPECT_EQ(hit.sidewaysSlip, 0.0f);
        EXPECT_FALSE(hit.collider);
        // With nothing beneath it, the wheel hangs at the full length of its travel.
        EXPECT_NEAR(wheel->suspensionExtension(), wheel->suspensionDistance, 1e-6f);
        EXPECT_GT(wheel->rpm(), 0.0f);  // free to spin up
    }
}

TEST_F(WheelColliderTest, WorldPoseFollowsTravelSteeringAndSpin) {
    TestCar car = parkedCar();
    WheelCollider& front = *car.wheels[1];
    Vec3 position;
    Quat rotation;
    front.getWorldPose(position, rotation);
    const Vec3 mount = front.transform().position();
    // The wheel's centre hangs below its mount by exactly the current extension.
    EXPECT_NEAR(mount.y - position.y, front.suspensionExtension(), 1e-4f);
    EXPECT_NEAR(position.y, front.radius, 0.02f);  // the tyre stands on the road

    front.steerAngle = 30.0f;
    // No step has run since the angle was set: the pose follows the steering at once.
    front.getWorldPose(position, rotation);
    EXPECT_NEAR(math::angle(rotation * math::kForward, car.root->transform().forward()), 30.0f, 0.5f);
    EXPECT_GT((rotation * math::kForward).x, 0.0f);

    front.steerAngle = 0.0f;
    car.setMotorTorque(300.0f);
    steps(10);
    front.getWorldPose(position, rotation);
    // Steering turns about the up axis and would leave this vector alone, so its tilt comes from
    // the wheel's rolling.
    EXPECT_GT(math::angle(rotation * math::kUp, math::kUp), 1.0f);  // it has turned on its axle
}

TEST_F(WheelColliderTest, SlipsAreSignedByDirection) {
    TestCar car = parkedCar();
    accelerateTo(car, 15.0f);
    // A sudden shove to the right: the tyres slide right.
    car.body->addForce({6.0f, 0, 0}, ForceMode::VelocityChange);
    // A single step, so that the slide is read before the tyres' grip has taken the shove away.
    steps(1);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[0]->getGroundHit(hit));
    EXPECT_GT(hit.sidewaysSlip, 0.1f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-2f);
}

TEST_F(WheelColliderTest, WheelOnASwitchedOffBodyWaitsAndRejoins) {
    TestCar car = parkedCar();
    car.body->setEnabled(false);
    steps(2);
    EXPECT_FALSE(car.wheels[0]->isGrounded());
    WheelHit hit;
    EXPECT_FALSE(car.wheels[0]->getGroundHit(hit));
    EXPECT_EQ(car.wheels[0]->attachedRigidbody(), car.body);  // still its body, waiting
    car.body->setEnabled(true);
    // The wheels need some steps to find the road again once the body is back.
    seconds(0.5f);
    EXPECT_TRUE(car.wheels[0]->isGrounded());
    EXPECT_EQ(car.wheels[0]->attachedRigidbody(), car.body);
}

}  // namespace
}  // namespace ss::testing
