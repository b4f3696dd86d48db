/*
 * Checks which camera counts as the main one, which cameras reach the submitted frame and in what
 * order, and where the resulting view puts world points on the screen. The tests build cameras in
 * a scene drawn through a headless device, then read either the scene itself or the frame that
 * drawFrame() returns. The projection cases share one test body: a table gives a camera pose, a
 * world point and the side of the screen on which that point has to land.
 */
#include "RenderFixture.h"

namespace ss::testing {
namespace {

using CameraTest = RenderFixture;

TEST_F(CameraTest, MainCameraIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(scene()), nullptr);
    Camera& untagged = cameraObject("Untagged");
    EXPECT_EQ(Camera::main(scene()), nullptr);

    // Both of these carry the tag but are ruled out for different reasons: an inactive object and
    // a disabled component. They are created before the chase camera, so they precede it in the
    // hierarchy once switched on.
    Camera& hidden = cameraObject("Hidden");
    hidden.gameObject().setTag("MainCamera");
    hidden.gameObject().setActive(false);
    Camera& switchedOff = cameraObject("Switched off");
    switchedOff.gameObject().setTag("MainCamera");
    switchedOff.setEnabled(false);
    EXPECT_EQ(Camera::main(scene()), nullptr);

    Camera& chase = cameraObject("Chase");
    chase.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(scene()), &chase);

    hidden.gameObject().setActive(true);
    EXPECT_EQ(Camera::main(scene()), &hidden) << "first in hierarchy order";
    // This one comes second in the hierarchy, so switching it on must not take the role from the
    // first.
    switchedOff.setEnabled(true);
    EXPECT_EQ(Camera::main(scene()), &hidden);
    (void)untagged;
}

TEST_F(CameraTest, OnlyActiveCamerasAreSubmittedInDepthOrder) {
    // The depths are created as 2, 0, 1, so creation order cannot pass for depth order.
    cameraObject("Mirror").depth = 2;
    cameraObject("Main").depth = 0;
    cameraObject("Map").depth = 1;
    cameraObject("Off").setEnabled(false);
    Camera& hidden = cameraObject("Hidden");
    // The lowest depth would put this camera at the front, so its absence and its later return
    // both show at the first index.
    hidden.depth = -1;
    hidden.gameObject().setActive(false);

    const RenderFrame& frame = drawFrame();
    ASSERT_EQ(frame.cameras.size(), 3u);
    EXPECT_EQ(frame.cameras[0].depth, 0);
    EXPECT_EQ(frame.cameras[1].depth, 1);
    EXPECT_EQ(frame.cameras[2].depth, 2);
    EXPECT_EQ(device.lastFrame().cameras, 3u);

    hidden.gameObject().setActive(true);
    EXPECT_EQ(drawFrame().cameras.front().depth, -1);
}

TEST_F(CameraTest, SettingsReachTheSubmittedView) {
    Camera& camera = cameraObject("Chase", {1.0f, 2.0f, 3.0f});
    camera.fieldOfView = 75.0f;
    camera.farClipPlane = 4000.0f;
    camera.nearClipPlane = 0.5f;
    camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    camera.clearFlags = CameraClear::SolidColour;
    camera.cullingMask = 0x3u;

    // at() throws when no camera was submitted, where operator[] would read past the end.
    const CameraView& view = drawFrame().cameras.at(0);
    EXPECT_EQ(view.position, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(view.fieldOfView, 75.0f);
    EXPECT_FLOAT_EQ(view.farClip, 4000.0f);
    EXPECT_FLOAT_EQ(view.nearClip, 0.5f);
    EXPECT_EQ(view.viewport, glm::vec4(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(view.clear, CameraClear::SolidColour);
    EXPECT_EQ(view.cullingMask, 0x3u);
}

enum class Side { Centre, Right, Left, Above, Below };

// The name becomes the test's suffix, so it has to be unique within the table and made of letters
// and digits.
struct ProjectionCase {
    const char* name;
    Vec3 cameraPosition;
    Vec3 cameraEuler;  // degrees
    Vec3 point;
    Side side;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* out) { *out << c.name; }

class CameraProjectionTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

// The game's world is left-handed (x right, y up, z forward); the submitted view must put what
// lies ahead of the camera at the screen centre and what lies to its right on the right.
TEST_P(CameraProjectionTest, WorldPointsLandWhereTheCameraSeesThem) {
    const ProjectionCase& c = GetParam();
    cameraObject("Camera", c.cameraPosition, c.cameraEuler);
    const CameraView& view = drawFrame().cameras.at(0);
    const glm::ivec2 screen{1280, 720};
    const glm::vec3 onScreen = view.worldToScreen(c.point, screen);

    // A fatal check, because the x and y of a point behind the camera would say nothing about its
    // side.
    ASSERT_GT(onScreen.z, 0.0f) << "in front of the camera";
    // Before the perspective divide, a point is between the clip planes when its z lies between -w
    // and w.
    const glm::vec4 clip = view.projectionMatrix(view.aspect(screen)) * view.viewMatrix() * glm::vec4(c.point, 1.0f);
    EXPECT_LT(std::abs(clip.z), clip.w) << "between the clip planes";

    constexpr float kCentreX = 640.0f;
    constexpr float kCentreY = 360.0f;
    // A tolerance around the screen centre, not a clip distance.
    constexpr float kNear = 0.5f;  // pixels
    switch (c.side) {
        case Side::Centre:
            EXPECT_NEAR(onScreen.x, kCentreX, kNear);
            EXPECT_NEAR(onScreen.y, kCentreY, kNear);
            // For a point on the view axis the depth equals the straight distance: from {0, 10, 0}
            // to {0, 0, 10} that is about 14.142.
            EXPECT_NEAR(onScreen.z, glm::distance(c.cameraPosition, c.point), 1e-3f);
            break;
        case Side::Right:
            // The 50 pixel margin makes a mirrored axis fail clearly instead of passing on
            // rounding.
            EXPECT_GT(onScreen.x, kCentreX + 50.0f);
            EXPECT_NEAR(onScreen.y, kCentreY, kNear);
            break;
        case Side::Left:
            EXPECT_LT(onScreen.x, kCentreX - 50.0f);
            EXPECT_NEAR(onScreen.y, kCentreY, kNear);
            break;
        case Side::Above:  // screen y runs down from the top
            EXPECT_NEAR(onScreen.x, kCentreX, kNear);
            EXPECT_LT(onScreen.y, kCentreY - 50.0f);
            break;
        case Side::Below:
            EXPECT_NEAR(onScreen.x, kCentreX, kNear);
            EXPECT_GT(onScreen.y, kCentreY + 50.0f);
            break;
    }
}

// A yaw of 90 degrees turns forward to +x and right to -z; a yaw of 180 makes right -x, so x = 2
// is right of a camera at x = 5. With a pitch of 45 degrees the horizon point lies 45 degrees
// above the view axis. Only its side is checked, so it need not fall within the screen.
INSTANTIATE_TEST_SUITE_P(
    Poses, CameraProjectionTest,
    ::testing::Values(
        ProjectionCase{"AheadAtTheCentre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, Side::Centre},
        ProjectionCase{"PlusXIsRight", {0, 0, 0}, {0, 0, 0}, {3, 0, 10}, Side::Right},
        ProjectionCase{"MinusXIsLeft", {0, 0, 0}, {0, 0, 0}, {-3, 0, 10}, Side::Left},
        ProjectionCase{"PlusYIsUp", {0, 0, 0}, {0, 0, 0}, {0, 3, 10}, Side::Above},
        ProjectionCase{"TurnedRightLooksAlongPlusX", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, Side::Centre},
        ProjectionCase{"TurnedRightHasMinusZOnTheRight", {0, 0, 0}, {0, 90, 0}, {10, 0, -3}, Side::Right},
        ProjectionCase{"TurnedAroundElsewhere", {5, 2, -7}, {0, 180, 0}, {5, 2, -17}, Side::Centre},
        ProjectionCase{"TurnedAroundHasMinusXOnTheRight", {5, 2, -7}, {0, 180, 0}, {2, 2, -17}, Side::Right},
        ProjectionCase{"PitchedDownLooksDown", {0, 10, 0}, {45, 0, 0}, {0, 0, 10}, Side::Centre},
        ProjectionCase{"PitchedDownSeesTheHorizonAbove", {0, 10, 0}, {45, 0, 0}, {0, 10, 100}, Side::Above},
        ProjectionCase{"PitchedDownSeesItsFeetBelow", {0, 10, 0}, {45, 0, 0}, {0, 0, 3}, Side::Below}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) { return std::string(info.param.name); });

// The sign of z is what tells a caller that a point is behind the camera, so it has to be looked
// at before x and y are used.
TEST_F(CameraTest, WorldToScreenPointTellsWhatIsBehindTheCamera) {
    Camera& camera = cameraObject("Camera");
    EXPECT_LT(camera.worldToScreenPoint({0.0f, 0.0f, -10.0f}, {1280, 720}).z, 0.0f);
    EXPECT_NEAR(camera.worldToScreenPoint({0.0f, 0.0f, 10.0f}, {1280, 720}).x, 640.0f, 0.5f);
}

}  // namespace
}  // namespace ss::testing
