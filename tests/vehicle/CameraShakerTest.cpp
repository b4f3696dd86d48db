/*
 * Checks how a CameraShaker moves a camera object and resets its far clip plane. The fixture gives
 * the shaker a resting camera and a parked car. Each test writes its values straight into the
 * camera, the controller or the shaker, steps frames and compares the result with kRest or the
 * expected clip distance.
 */
#include "vehicle/CameraShaker.h"

#include "support/VehicleFixture.h"
#include "vehicle/CarController.h"

#include <string>

namespace ss::testing {
namespace {

// A shaker watching a car that nobody drives, so its `speed` stays where the test puts it.
class CameraShakerTest : public VehicleFixture {
protected:
    // The build scope closes when the constructor ends, so the shaker wakes with its object,
    // camera and car already assigned.
    CameraShakerTest() {
        controller = &addCarController(buildCar());
        Scene::BuildScope build(scene());
        GameObject& view = scene().createObject("Main Camera");
        view.transform().setPosition(kRest);
        camera = &view.addComponent<Camera>();
        shaker = &scene().createObject("Shaker").addComponent<CameraShaker>();
        shaker->ObjToShake = &view;
        shaker->myCamera = camera;
        shaker->car = controller;
    }

    static constexpr Vec3 kRest{1.0f, 2.0f, 3.0f};
    Vec3 shakenPosition() const { return camera->transform().position(); }

    CarController* controller = nullptr;
    Camera* camera = nullptr;
    CameraShaker* shaker = nullptr;
};

TEST_F(CameraShakerTest, PushesTheFarClipOutAtCreationAndAgainEightSecondsLater) {
    EXPECT_FLOAT_EQ(camera->farClipPlane, 4000.0f);
    camera->farClipPlane = 500.0f;  // as a scene's camera set-up might
    seconds(7.9f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 500.0f);
    // 7.9 + 0.2 = 8.1 s, just past the second push.
    seconds(0.2f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 4000.0f);
}

TEST_F(CameraShakerTest, StaysStillBelowTheShakeSpeed) {
    controller->speed = 99.9f;
    steps(10);
    EXPECT_EQ(shakenPosition(), kRest);
}

TEST_F(CameraShakerTest, JittersFromTheShakeSpeedOnByAtMostATenthOfAMetrePerAxisAndFrame) {
    for (const float speed : {100.0f, 180.0f}) {
        SCOPED_TRACE(speed);
        controller->speed = speed;
        // Measured afresh for each speed, because the offset of the earlier step stays in the
        // position.
        const Vec3 before = shakenPosition();
        steps(1);
        const Vec3 offset = shakenPosition() - before;
        EXPECT_GT(glm::length(offset), 0.0f);
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(offset[axis]), 0.1f + 1e-6f);
    }
}

// Nothing puts the object back, so the jitter adds up frame after frame.
TEST_F(CameraShakerTest, TheJitterAccumulatesUnlessSomethingPlacesTheObject) {
    controller->speed = 120.0f;
    steps(50);
    EXPECT_GT(glm::distance(shakenPosition(), kRest), 0.1f);
}

TEST_F(CameraShakerTest, WithoutACarOrAnObjectNothingMoves) {
    shaker->car = nullptr;
    // Fast enough to shake, so a still camera can only be due to the missing reference.
    controller->speed = 150.0f;
    steps(3);
    EXPECT_EQ(shakenPosition(), kRest);
    shaker->car = controller;
    shaker->ObjToShake = nullptr;
    steps(3);
    EXPECT_EQ(shakenPosition(), kRest);
}

}  // namespace
}  // namespace ss::testing
