/*
 * Sends fast bodies at thin obstacles and checks after each physics step that they are still on
 * the near side. The speed is given once and the steps are then run one at a time, so a failure
 * names the step in which the body got through. Boxes, a sphere and a whole car are tried against
 * walls and a road mesh.
 */
#include "PhysicsFixture.h"

namespace ss::testing {
namespace {

class ContinuousCollisionTest : public PhysicsFixture {};

// Shot at a 5 cm wall at 90 m/s (1.8 m per physics step, 45 cm per substep) without gravity.
TEST_F(ContinuousCollisionTest, FastBodiesDoNotPassThroughAThinWall) {
    struct Case {
        const char* name;
        bool sphere;
        // A radius for the sphere, a full edge for the boxes: the ball is 0.2 m across.
        float size;
    };
    for (const Case& c : {Case{"ball", true, 0.1f}, Case{"crate", false, 0.5f}, Case{"car", false, 1.8f}}) {
        // Moved by whole steps alone, the ball would be at z = 19.8 after step 11 and at 21.6
        // after step 12, never touching the wall. Substeps of 0.45 m would skip it too, from 19.8
        // to 20.25.
        GameObject& wall = staticBox("Wall", {0, 0, 20}, {10, 10, 0.05f});
        GameObject& shot = c.sphere ? dynamicSphere("Shot", {0, 0, 0}, c.size)
                                    : dynamicBox("Shot", {0, 0, 0}, Vec3(c.size), 1200.0f);
        Rigidbody& body = *shot.getComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity({0, 0, 90});
        for (int i = 0; i < 100; ++i) {
            steps(1);
            ASSERT_LT(shot.transform().position().z, 20.0f) << c.name << " passed the wall in step " << i;
        }
        engine.destroy(wall);
        engine.destroy(shot);
        steps(1);
    }
}

TEST_F(ContinuousCollisionTest, FastFallDoesNotPassThroughTheRoadMesh) {
    meshGround(50.0f, 10);
    GameObject& box = dynamicBox("Box", {0, 30, 0}, {1.8f, 0.3f, 4.2f}, 1200.0f);
    box.getComponent<Rigidbody>()->setVelocity({20, -90, 0});
    for (int i = 0; i < 150; ++i) {
        steps(1);
        ASSERT_GT(box.transform().position().y, 0.0f) << "fell through in step " << i;
    }
    // Standing on its 4.2 m end the box has its centre 2.1 m up, the highest of its resting poses.
    EXPECT_LT(box.transform().position().y, 2.2f);  // resting on the road, on whichever face
}

TEST_F(ContinuousCollisionTest, CarDrivenIntoAWallAt90StaysOnTheRoadAndThisSideOfTheWall) {
    meshGround(100.0f, 20);
    staticBox("Wall", {0, 1, 60}, {20, 2, 0.3f});
    TestCar car = buildCar({0, 0.5f, 0});
    // Lets the car settle on its wheels before it is given its speed.
    seconds(1.0f);
    car.body->setVelocity({0, 0, 90});
    car.setMotorTorque(500.0f);
    // The wall is reached within the first 0.7 s or so; for the rest of the 5 s the motor torque
    // keeps driving the car at it.
    for (int i = 0; i < 250; ++i) {
        steps(1);
        const Vec3 at = car.position();
        ASSERT_GT(at.y, -0.05f) << "through the road in step " << i;
        ASSERT_LT(at.z, 60.0f) << "through the wall in step " << i;
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(car.speed()));
    }
}

}  // namespace
}  // namespace ss::testing
