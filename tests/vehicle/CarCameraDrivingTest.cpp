/*
 * Runs the chase rig on a physically simulated car. Throttle and brake are held on the input's
 * vertical axis, CarUserControl drives the car with them, and after a few seconds the tests
 * compare the rig's place and the camera's field of view with the car's real position and speed.
 */
#include "support/VehicleFixture.h"
#include "vehicle/CarController.h"
#include "vehicle/CarUserControl.h"
#include "vehicle/RG_CarCamera.h"

#include "platform/render/Camera.h"

namespace ss::testing {
namespace {

// The chase rig on a simulated car driven through the player's input.
class CarCameraDrivingTest : public VehicleFixture {
protected:
    CarCameraDrivingTest() {
        flatGround();
        car = buildCar();
        addCarController(car);
        Scene::BuildScope build(scene());
        car.root->addComponent<CarUserControl>();
        GameObject& rigObject = scene().createObject("Camera Rig", &car.root->transform());
        rigObject.transform().setLocalPosition({0.0f, 2.0f, -6.0f});
        rig = &rigObject.addComponent<RG_CarCamera>();
        chase = &scene().createObject("Chase Camera", &rigObject.transform()).addComponent<Camera>();
        rig->carCamera = chase;
        rig->distance = 6.0f;
        rig->rotationDamping = 3.0f;
        rig->zoomRatio = 10.0f;
        rig->DefaultFOV = 55.0f;
    }

    // Where the rig stands along the car's heading: negative behind it, positive in front.
    float rigAlongCar() const {
        const Vec3 offset = rig->transform().position() - car.position();
        // The forward vector has length 1, so a rig 6 m straight behind gives -6.
        return glm::dot(car.root->transform().forward(), offset);
    }
    float horizontalDistance() const {
        const Vec3 offset = rig->transform().position() - car.position();
        return glm::length(Vec2(offset.x, offset.z));
    }

    VehicleTestCar car;
    RG_CarCamera* rig = nullptr;
    Camera* chase = nullptr;
};

TEST_F(CarCameraDrivingTest, TrailsTheAcceleratingCarAtTheChaseDistanceAndZoomsOut) {
    input->holdAxis(Input::kVertical, 1.0f);
    seconds(3.0f);
    ASSERT_GT(car.speedMetresPerSecond(), 5.0f);
    EXPECT_NEAR(horizontalDistance(), 6.0f, 1e-3f);  // placed after the car's last step of the frame
    // Of the 6 m chase distance more than 5.9 must lie along the heading, so the rig is almost
    // straight behind.
    EXPECT_LT(rigAlongCar(), -5.9f);
    EXPECT_NEAR(chase->fieldOfView, 55.0f + car.speedMetresPerSecond() * 10.0f * kStep, 0.05f);
}

TEST_F(CarCameraDrivingTest, SwingsRoundToTheFrontWhileTheCarReversesUnderFullBrake) {
    input->holdAxis(Input::kVertical, -1.0f);
    seconds(4.0f);
    // In the car's own frame a negative z is backwards; the rig looks back only beyond 0.5 m/s, so
    // this must hold first.
    ASSERT_LT(car.root->transform().inverseTransformDirection(car.body->velocity()).z, -0.5f);
    EXPECT_GT(rigAlongCar(), 5.0f);
}

}  // namespace
}  // namespace ss::testing
