/*
 * Checks the camera, frustum and sun shadow maths with plain numbers, without opening a window or
 * touching the GPU. Expected values come from the 1280 by 720 screen or from simple trigonometry.
 * The camera tests set a few fields and project known points, while the shadow tests share a
 * fixture whose camera and sun they change between projections.
 */
#include "platform/video/CameraView.h"
#include "platform/video/Frustum.h"
#include "platform/video/SunShadowProjection.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};

// Takes a world point through the view and projection matrices and divides by w, so a point inside
// the view gets -1 to 1 on each axis. The aspect is the camera's own for kScreen.
glm::vec3 ndc(const CameraView& camera, const glm::vec3& point) {
    const glm::vec4 clip = camera.projectionMatrix(camera.aspect(kScreen)) * camera.viewMatrix() *
                           glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(CameraView, LooksAlongItsForwardAxis) {
    CameraView camera;
    camera.position = {1, 2, 3};
    // The point lies 10 units straight ahead along +z, so it lands on the centre of the screen.
    // The z that comes back is that distance in world units, not a depth buffer value.
    const glm::vec3 centre = camera.worldToScreen({1, 2, 13}, kScreen);
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Right of the camera shows on the right, above it towards the top of the screen.
    EXPECT_GT(camera.worldToScreen({2, 2, 13}, kScreen).x, 640.0f);
    EXPECT_LT(camera.worldToScreen({1, 3, 13}, kScreen).y, 360.0f);
    EXPECT_LT(camera.worldToScreen({1, 2, -5}, kScreen).z, 0.0f) << "behind the camera";
}

TEST(CameraView, TurnedCameraLooksThatWay) {
    CameraView camera;
    // A quarter turn about +y carries the forward axis from +z to +x.
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(camera.forward().x, 1.0f, 1e-5f);
    const glm::vec3 ahead = camera.worldToScreen({10, 0, 0}, kScreen);
    EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
}

// A shifted lens moves the whole picture, near and far alike, by its fraction of the screen.
TEST(CameraView, ALensShiftMovesThePictureByItsFractionOfTheScreen) {
    CameraView camera;
    camera.lensShift = {-0.25f, 0.1f};
    for (const glm::vec3& point : {glm::vec3(0, 0, 10), glm::vec3(0, 0, 200)}) {
        const glm::vec3 seen = camera.worldToScreen(point, kScreen);
        // The shift counts in whole screens: 0.25 of 1280 is 320 pixels to the left. A positive y
        // shift moves the picture up, which is towards smaller y: 0.1 of 720 is 72.
        EXPECT_NEAR(seen.x, 640.0f - 320.0f, 1e-2f);
        EXPECT_NEAR(seen.y, 360.0f - 72.0f, 1e-2f);
    }
    EXPECT_NEAR(ndc(camera, {0, 0, 10}).z, ndc(CameraView{}, {0, 0, 10}).z, 1e-6f) << "depth is the lens's own";
}

// A view that keeps the width of 4:3 widens its vertical angle on an upright screen, so a point at
// the edge of the 4:3 view is at the edge of the narrow one; at 4:3 and wider nothing changes.
TEST(CameraView, ALeastAspectKeepsTheWidthOfTheViewOnNarrowScreens) {
    CameraView camera;
    camera.fieldOfView = 60.0f;
    camera.leastAspect = 4.0f / 3.0f;
    const float edge = std::tan(glm::radians(30.0f)) * 4.0f / 3.0f;  // x at depth 1 on the 4:3 view's edge
    const glm::ivec2 upright{720, 1280};
    // At depth 10 the 4:3 view's edge is at x = 0.577 * 4/3 * 10, about 7.7, and must land on the
    // right border of the upright screen.
    EXPECT_NEAR(camera.worldToScreen({edge * 10.0f, 0.0f, 10.0f}, upright).x, 720.0f, 0.05f);
    EXPECT_FLOAT_EQ(camera.verticalFieldOfView(16.0f / 9.0f), 60.0f);
    EXPECT_FLOAT_EQ(camera.verticalFieldOfView(4.0f / 3.0f), 60.0f);
    // Keeping that width at 9:16 needs a half angle of atan(0.577 * (4/3) / (9/16)), about 53.8
    // degrees, so about 108 in full.
    EXPECT_GT(camera.verticalFieldOfView(720.0f / 1280.0f), 100.0f);
}

TEST(CameraView, ClipPlanesMapToTheDepthRange) {
    CameraView camera;
    camera.nearClip = 0.5f;
    camera.farClip = 200.0f;
    EXPECT_NEAR(ndc(camera, {0, 0, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ndc(camera, {0, 0, 200.0f}).z, 1.0f, 1e-4f);
}

TEST(CameraView, FieldOfViewIsVertical) {
    CameraView camera;
    camera.fieldOfView = 90.0f;
    // At 45 degrees up the point sits on the top edge whatever the aspect.
    EXPECT_NEAR(ndc(camera, {0, 10, 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(ndc(camera, {10 * 1280.0f / 720.0f, 0, 10}).x, 1.0f, 1e-4f);
}

TEST(CameraView, ViewportIsAFractionOfTheTarget) {
    CameraView camera;
    // Given as x, y, width and height with the origin at the bottom left. The strip is 180 pixels
    // tall, so its middle is 90 above the lower border, while worldToScreen counts y from the top.
    camera.viewport = {0.5f, 0.0f, 0.5f, 0.25f};
    EXPECT_EQ(camera.pixelViewport(kScreen), glm::ivec4(640, 0, 640, 180));
    EXPECT_FLOAT_EQ(camera.aspect(kScreen), 640.0f / 180.0f);
    // The middle of the view lands in the middle of its rectangle (bottom-right quarter strip).
    const glm::vec3 centre = camera.worldToScreen({0, 0, 10}, kScreen);
    EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 720.0f - 90.0f, 1e-3f);
}

TEST(CameraView, ViewportOutsideTheTargetIsClamped) {
    CameraView camera;
    camera.viewport = {0.75f, -1.0f, 1.0f, 3.0f};
    // The right edge at 1.75 is cut to 1, leaving a quarter of 1280, and the vertical span of -1
    // to 2 is cut to the full height.
    EXPECT_EQ(camera.pixelViewport(kScreen), glm::ivec4(960, 0, 320, 720));
}

TEST(Frustum, KeepsSpheresThatMayShowAndDropsTheRest) {
    CameraView camera;
    camera.farClip = 100.0f;
    const Frustum frustum(camera.projectionMatrix(16.0f / 9.0f) * camera.viewMatrix());
    EXPECT_TRUE(frustum.intersectsSphere({0, 0, 50}, 1.0f));
    EXPECT_FALSE(frustum.intersectsSphere({0, 0, -5}, 1.0f)) << "behind";
    // The centre is behind the camera, but a radius of 6 reaches to z = 1.
    EXPECT_TRUE(frustum.intersectsSphere({0, 0, -5}, 6.0f)) << "big enough to reach in front";
    EXPECT_FALSE(frustum.intersectsSphere({0, 0, 150}, 10.0f)) << "beyond the far clip";
    EXPECT_FALSE(frustum.intersectsSphere({100, 0, 10}, 5.0f)) << "off to the side";
}

class SunShadowProjectionTest : public ::testing::Test {
protected:
    SunShadowProjectionTest() {
        camera_.position = {3, 2, -7};
        camera_.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    }
    // Built afresh on each call, so a test that changes camera_ or sun_ sees the effect in its
    // next project().
    SunShadowProjection project() const { return SunShadowProjection(camera_, 16.0f / 9.0f, sun_, 50.0f, 1024); }

    CameraView camera_;
    glm::vec3 sun_{-0.4f, -0.8f, 0.3f};
};

TEST_F(SunShadowProjectionTest, CoversTheViewWithinTheShadowDistance) {
    const glm::mat4 toMap = project().textureMatrix();
    const float tanV = std::tan(glm::radians(camera_.fieldOfView) * 0.5f), tanH = tanV * 16.0f / 9.0f;
    for (const float depth : {camera_.nearClip, 25.0f, 50.0f}) {
        // The four corners at each depth outline the visible volume out to the shadow distance. If
        // they all fall inside the map's 0 to 1 box, so does everything between them.
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            const glm::vec3 local{corner.x * tanH * depth, corner.y * tanV * depth, depth};
            const glm::vec3 world = camera_.position + camera_.rotation * local;
            const glm::vec4 uv = toMap * glm::vec4(world, 1.0f);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GT(uv[axis], 0.0f) << "depth " << depth << " axis " << axis;
                EXPECT_LT(uv[axis], 1.0f) << "depth " << depth << " axis " << axis;
            }
        }
    }
}

TEST_F(SunShadowProjectionTest, CastersTowardsTheSunStillLand) {
    // A tall object well outside the view, up towards the sun, still throws its shadow in.
    const glm::vec3 inView = camera_.position + camera_.forward() * 10.0f;
    // sun_ is the way the light travels, so its opposite points at the sun.
    const glm::vec3 towardsSun = -glm::normalize(sun_);
    const glm::vec4 uv = project().textureMatrix() * glm::vec4(inView + towardsSun * 120.0f, 1.0f);
    // Only depth is in question: moving along the light's own direction leaves the place on the
    // map unchanged, but a caster outside the depth range would be lost.
    EXPECT_GT(uv.z, 0.0f);
    EXPECT_LT(uv.z, 1.0f);
}

TEST_F(SunShadowProjectionTest, MovesInWholeTexelsSoShadowEdgesStayStill) {
    const glm::vec3 fixedPoint{5, 0, 5};
    const glm::vec4 before = project().textureMatrix() * glm::vec4(fixedPoint, 1.0f);
    camera_.position += glm::vec3(0.013f, 0.0f, 0.029f);
    const glm::vec4 after = project().textureMatrix() * glm::vec4(fixedPoint, 1.0f);
    // Multiplying by the map size of 1024 turns the shift into texels. A fixed world point may
    // move by whole texels only, or shadow edges would crawl as the camera moves.
    const glm::vec2 shiftInTexels = (glm::vec2(after) - glm::vec2(before)) * 1024.0f;
    EXPECT_NEAR(shiftInTexels.x, std::round(shiftInTexels.x), 1e-2f);
    EXPECT_NEAR(shiftInTexels.y, std::round(shiftInTexels.y), 1e-2f);
}

TEST_F(SunShadowProjectionTest, KeepsItsSizeWhileTheCameraTurns) {
    const float texel = project().texelSize();
    camera_.rotation = glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 1, 0)) *
                       glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(project().texelSize(), texel);
}

TEST_F(SunShadowProjectionTest, StraightDownSunStillWorks) {
    // This sun is parallel to the world's up axis, where a basis built from a cross product with
    // that axis collapses and gives values that are not finite.
    sun_ = {0, -1, 0};
    const glm::vec4 uv = project().textureMatrix() * glm::vec4(camera_.position + camera_.forward() * 10.0f, 1.0f);
    EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y) && std::isfinite(uv.z));
    EXPECT_GT(uv.x, 0.0f);
    EXPECT_LT(uv.x, 1.0f);
}

}  // namespace
}  // namespace ss
