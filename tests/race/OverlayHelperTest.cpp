/*
 * Tests a fading screen overlay and an orbiting camera on the UI fixture, which supplies the
 * scene, frames, mouse input and recorded quads. The overlay test follows one object from its
 * first frame to its removal and compares its fields with the quad drawn. The camera tests build a
 * target and a camera in one go, run a frame so the orbit takes over its start angles, then drag
 * or wait and read the angles back. The angle clamp is tested on its own, without a scene.
 */
#include "platform/ui/UiFixture.h"

#include "platform/core/Math.h"
#include "race/RG_FadeTextureOut.h"
#include "race/RG_RotateAround.h"

namespace ss::testing {
namespace {

class FadeTextureOutTest : public UiFixture {};

TEST_F(FadeTextureOutTest, FadesOverItsScreenRectangleAndGoesAfterItsLifetime) {
    GameObject& splash = scene().createObject("Splash");
    RG_FadeTextureOut& fade = splash.addComponent<RG_FadeTextureOut>();
    fade.positionX = 0.25f;
    fade.positionY = 0.5f;
    fade.width = 0.5f;
    fade.height = 0.25f;
    fade.fadeSpeed = 0.6f;
    frame();
    EXPECT_FALSE(fade.alphaWait);
    // The fractions are scaled by a 1280 by 720 screen: 0.25 × 1280 = 320 and 0.5 × 720 = 360 for
    // the corner, 640 by 180 for the size.
    EXPECT_FLOAT_EQ(fade.timePosX, 320.0f);
    EXPECT_FLOAT_EQ(fade.timePosY, 360.0f);
    EXPECT_FLOAT_EQ(fade.timeBoxWidth, 640.0f);
    EXPECT_FLOAT_EQ(fade.timeBoxHeight, 180.0f);
    ASSERT_EQ(quads().size(), 1u);
    EXPECT_EQ(quads()[0].position, glm::vec2(320.0f, 360.0f));
    EXPECT_EQ(quads()[0].size, glm::vec2(640.0f, 180.0f));
    frames(59);
    // After 60 frames, or one second, a fade speed of 0.6 has taken 0.6 from the starting alpha of
    // 1. At 120 frames the sum would be -0.2, hence the clamp to 0 below.
    EXPECT_NEAR(fade.alpha, 1.0f - 0.6f, 1e-3);
    EXPECT_NEAR(quads()[0].colour.a, fade.alpha, 1e-6);
    EXPECT_EQ(quads()[0].colour.r, 1.0f);
    frames(60);
    EXPECT_EQ(fade.alpha, 0.0f);  // clamped, still there
    EXPECT_NE(scene().find("Splash"), nullptr);
    frames(125);  // lifeTimer 4 s
    EXPECT_EQ(scene().find("Splash"), nullptr);
}

class RotateAroundTest : public UiFixture {
protected:
    // The scope delays waking until the target, speed and start angles are set. A rotation speed
    // of 0 keeps the camera from turning by itself, so changes in yaw come from dragging.
    RG_RotateAround& makeCamera(float pitch, float rotationSpeed = 0.0f) {
        Scene::BuildScope build(scene());
        GameObject& target = scene().createObject("Showroom Car");
        target.transform().setPosition({5.0f, 0.0f, 5.0f});
        GameObject& camera = scene().createObject("Orbit Camera");
        camera.transform().setEulerAngles({pitch, 30.0f, 0.0f});
        RG_RotateAround& orbit = camera.addComponent<RG_RotateAround>();
        orbit.target = target;
        orbit.rotationSpeed = rotationSpeed;
        return orbit;
    }
    void drag(glm::vec2 from, glm::vec2 to) {
        mouseMove(from);
        mouseDown(from);
        mouseMove((from + to) * 0.5f);
        mouseMove(to);
        mouseUp(to);
    }
};

struct ClampCase {
    float angle;
    float expected;
};

class ClampAngleTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngleTest, WrapsOnceThenClampsToTheLimits) {
    EXPECT_FLOAT_EQ(RG_RotateAround::ClampAngle(GetParam().angle, -20.0f, 80.0f), GetParam().expected);
}

// One turn is added or taken off before clamping to -20..80: -370 becomes -10 and 370 becomes 10,
// both inside the limits. -30 and 100 are less than a turn, so they are just clamped to the nearer
// limit.
INSTANTIATE_TEST_SUITE_P(Angles, ClampAngleTest,
                         ::testing::Values(ClampCase{10.0f, 10.0f}, ClampCase{-30.0f, -20.0f}, ClampCase{100.0f, 80.0f},
                                           ClampCase{-370.0f, -10.0f}, ClampCase{370.0f, 10.0f}));

TEST_F(RotateAroundTest, CameraSitsAtItsDistanceLookingAtTheTarget) {
    RG_RotateAround& orbit = makeCamera(20.0f);
    frame();
    const Transform& camera = orbit.transform();
    const Vec3 target{5.0f, 0.0f, 5.0f};
    EXPECT_NEAR(glm::distance(camera.position(), target), 10.0f, 1e-4);
    EXPECT_GT(glm::dot(camera.forward(), glm::normalize(target - camera.position())), 0.9999f);
    EXPECT_NEAR(orbit.y, 20.0f, 1e-3);
    EXPECT_NEAR(orbit.x, 30.0f, 1e-3);
}

// A pitch of -10 is the same rotation as 350. Clamping 350 without unwrapping it first would give
// 80 and swing the camera to the top.
TEST_F(RotateAroundTest, CameraTiltedUpKeepsItsPitchInsteadOfJumpingToTheTopLimit) {
    RG_RotateAround& orbit = makeCamera(-10.0f);
    frames(2);
    EXPECT_NEAR(orbit.y, -10.0f, 1e-3);
}

TEST_F(RotateAroundTest, TurnsOnItsOwnWhenNobodyDragsAndThePitchStaysInItsLimits) {
    RG_RotateAround& orbit = makeCamera(20.0f, 1.0f);
    frame();
    const float yaw = orbit.x;
    frames(60);
    // At rotation speed 1 the yaw grows by 250 × 0.02 = 5 degrees for each second of frame time.
    EXPECT_NEAR(orbit.x - yaw, 60 * kFrame * 250.0f * 0.02f, 1e-2);
    EXPECT_GE(orbit.y, -20.0f);
    EXPECT_LE(orbit.y, 80.0f);
}

TEST_F(RotateAroundTest, DragTurnsTheCameraAndAShortVerticalMoveEndsTheDragAtOnce) {
    RG_RotateAround& orbit = makeCamera(20.0f);
    frame();
    const float yaw = orbit.x;
    // 200 pixels across but 2 down. No frame is run after the release, so the drag has to be over
    // by the time drag() returns.
    drag({400.0f, 300.0f}, {600.0f, 302.0f});  // horizontal only
    EXPECT_FALSE(orbit.isDrag());
    EXPECT_FALSE(orbit.isMousePressed());
    EXPECT_GT(orbit.x, yaw);
    EXPECT_LE(orbit.y, 80.0f);
}

TEST_F(RotateAroundTest, LongDiagonalDragEndsShortlyAfterTheRelease) {
    RG_RotateAround& orbit = makeCamera(20.0f);
    frame();
    drag({400.0f, 300.0f}, {600.0f, 500.0f});
    // With 200 pixels of vertical travel the drag outlives the release and is still on here; the
    // three frames below are enough to end it.
    EXPECT_TRUE(orbit.isDrag());
    EXPECT_FLOAT_EQ(orbit.xMouseMoved, 200.0f);
    frames(3);
    EXPECT_FALSE(orbit.isDrag());
}

// Both cameras report the one press and move, so code that asks any of them learns about a drag on
// all.
TEST_F(RotateAroundTest, DragStateIsSharedByEveryOrbitCamera) {
    RG_RotateAround& first = makeCamera(20.0f);
    RG_RotateAround& second = makeCamera(20.0f);
    frame();
    mouseMove({400.0f, 300.0f});
    mouseDown({400.0f, 300.0f});
    mouseMove({500.0f, 400.0f});
    EXPECT_TRUE(first.isDrag());
    EXPECT_TRUE(second.isDrag());
}

TEST_F(RotateAroundTest, WithoutTargetTheCameraStaysWhereItIs) {
    RG_RotateAround& orbit = makeCamera(20.0f, 1.0f);
    // Cleared after the camera is built but before its first frame. The rotation speed is 1, so
    // with a target the camera would be moved.
    orbit.target = nullptr;
    orbit.transform().setPosition({1.0f, 2.0f, 3.0f});
    frames(10);
    EXPECT_EQ(orbit.transform().position(), Vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace ss::testing
