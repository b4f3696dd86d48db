/*
 * Checks that the audio device hears from the place of the scene's active listener. Each test
 * moves objects, runs a frame so that the audio system passes the new state on, and then reads the
 * listener or a source's gain back from the virtual device.
 */
#include "AudioComponentFixture.h"

namespace ss::testing {
namespace {

class AudioListenerComponent : public AudioComponentFixture {
protected:
    GameObject& camera(const char* name, const Vec3& position) {
        GameObject& object = scene().createObject(name);
        object.transform().setPosition(position);
        object.addComponent<AudioListener>();
        return object;
    }
    // The tolerance absorbs the rounding left by rotations and by dividing by the frame time.
    static void expectNear(const Vec3& actual, const Vec3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(AudioListenerComponent, ListenerFollowsItsObject) {
    GameObject& mainCamera = camera("Main Camera", {3.0f, 4.0f, 5.0f});
    mainCamera.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    frames(1);
    expectNear(device->listener().position, {3.0f, 4.0f, 5.0f});
    expectNear(device->listener().forward, {1.0f, 0.0f, 0.0f});
    expectNear(device->listener().up, {0.0f, 1.0f, 0.0f});
    // The object has no earlier position in the first frame, so being placed away from the origin
    // must not count as movement.
    expectNear(device->listener().velocity, {0.0f, 0.0f, 0.0f});

    mainCamera.transform().translate({0.0f, 0.0f, 0.25f}, Space::World);  // 15 m/s
    frames(1);
    expectNear(device->listener().position, {3.0f, 4.0f, 5.25f});
    expectNear(device->listener().velocity, {0.0f, 0.0f, 15.0f});
}

TEST_F(AudioListenerComponent, FirstActiveListenerIsTheEars) {
    // The rear camera is created first, so it wins whenever it is active; while it is inactive the
    // chase camera takes over.
    GameObject& rearView = camera("Rear Camera", {-50.0f, 0.0f, 0.0f});
    camera("Chase Camera", {20.0f, 0.0f, 0.0f});
    rearView.setActive(false);
    frames(1);
    expectNear(device->listener().position, {20.0f, 0.0f, 0.0f});

    rearView.setActive(true);
    frames(1);
    expectNear(device->listener().position, {-50.0f, 0.0f, 0.0f});
}

TEST_F(AudioListenerComponent, SpatialGainFollowsTheDistanceFromTheListener) {
    AudioSource& horn = sourceWith(clip(2.5), "horn");
    // Without full spatial blend the distance would not matter. The gain is one over the distance:
    // 1/40 at first, then 1/4 once the listener stands at 36 and the horn at 40.
    horn.setSpatialBlend(1.0f);
    horn.transform().setPosition({0.0f, 0.0f, 40.0f});
    GameObject& mainCamera = camera("Main Camera", {0.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_FLOAT_EQ(device->audibleGain(horn.deviceSource()), 1.0f / 40.0f);
    mainCamera.transform().setPosition({0.0f, 0.0f, 36.0f});
    frames(1);
    EXPECT_FLOAT_EQ(device->audibleGain(horn.deviceSource()), 1.0f / 4.0f);
}

}  // namespace
}  // namespace ss::testing
