/*
 * Tests the engine sound in two stages. The mix tests call engineMix on a bare CarAudio and
 * compare pitches and weights with worked numbers and across a fine sweep of revs. The car tests
 * put a CarAudio on a car with silent clips and a tagged main camera, step frames and read the
 * AudioSource components that appear. Those come when the camera is nearer than 500 m, and go when
 * it is farther. No engine source exists until a frame has run.
 */
#include "support/VehicleFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "vehicle/CarAudio.h"
#include "vehicle/CarController.h"

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace ss::testing {
namespace {

using Style = CarAudio::EngineAudioOptions;

// --- The mix itself ----------------------------------------------------------------------

struct MixCase {
    // Revs run from 0 to 1; a case above 1 checks that the pitch stays at its cap.
    float revs;
    float accel;
    CarAudio::EngineMix expected;
};

class EngineMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(EngineMixTest, PitchesAndWeightsFollowRevsAndThrottle) {
    const MixCase& c = GetParam();
    // No car or scene is needed: the mix comes from the component's default settings and the two
    // arguments.
    const CarAudio sound;
    const CarAudio::EngineMix mix = sound.engineMix(c.revs, c.accel);
    EXPECT_NEAR(mix.lowPitch, c.expected.lowPitch, 1e-5f);
    EXPECT_NEAR(mix.highPitch, c.expected.highPitch, 1e-5f);
    EXPECT_NEAR(mix.lowAccel, c.expected.lowAccel, 1e-5f);
    EXPECT_NEAR(mix.lowDecel, c.expected.lowDecel, 1e-5f);
    EXPECT_NEAR(mix.highAccel, c.expected.highAccel, 1e-5f);
    EXPECT_NEAR(mix.highDecel, c.expected.highDecel, 1e-5f);
}

// Expected: {lowPitch, highPitch, lowAccel, lowDecel, highAccel, highDecel}.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineMixTest,
    ::testing::Values(MixCase{0.0f, 0.0f, {1.0f, 0.25f, 0.0f, 1.0f, 0.0f, 0.0f}},  // idling: low decel only
                      MixCase{0.8f, 1.0f, {5.0f, 1.25f, 0.0f, 0.0f, 1.0f, 0.0f}},  // high accel only
                      MixCase{1.0f, 1.0f, {6.0f, 1.5f, 0.0f, 0.0f, 1.0f, 0.0f}},   // full revs
                      MixCase{0.5f, 0.5f, {3.5f, 0.875f, 0.5625f, 0.5625f, 0.5625f, 0.5625f}},  // 0.75 × 0.75 each
                      MixCase{1.5f, 0.0f, {6.0f, 1.5f, 0.0f, 0.0f, 0.0f, 1.0f}},                // pitch capped
                      MixCase{0.2f, -1.0f, {2.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f}}));             // throttle by size

TEST(EngineMixSweepTest, CrossFadeHasNoJumpsAndTheLoopsStayInTune) {
    const CarAudio sound;
    // The low pitch climbs by 5 over the whole range, so one step moves it by 0.005, inside the
    // 0.01 limit; a jump in the cross-fade would exceed it.
    constexpr float kStep = 0.001f;
    for (float accel : {0.0f, 0.3f, 1.0f}) {
        CarAudio::EngineMix previous = sound.engineMix(0.0f, accel);
        // Repeated adding gathers rounding error, so the last revs may miss 1 slightly; the exact
        // top is one of the cases above.
        for (float revs = kStep; revs <= 1.0f; revs += kStep) {
            const CarAudio::EngineMix mix = sound.engineMix(revs, accel);
            SCOPED_TRACE(::testing::Message() << "revs " << revs << " accel " << accel);
            EXPECT_LT(std::abs(mix.lowPitch - previous.lowPitch), 0.01f);
            EXPECT_LT(std::abs(mix.lowAccel - previous.lowAccel), 0.01f);
            EXPECT_LT(std::abs(mix.lowDecel - previous.lowDecel), 0.01f);
            EXPECT_LT(std::abs(mix.highAccel - previous.highAccel), 0.01f);
            EXPECT_LT(std::abs(mix.highDecel - previous.highDecel), 0.01f);
            // The high loops fire four times as fast: at a quarter of the pitch both sound alike.
            EXPECT_FLOAT_EQ(mix.highPitch * 4.0f, mix.lowPitch);
            previous = mix;
        }
    }
}

// --- On a car ----------------------------------------------------------------------------

constexpr std::string_view kEngineClips[] = {CarAudio::kLowAccelClipName, CarAudio::kLowDecelClipName,
                                             CarAudio::kHighAccelClipName, CarAudio::kHighDecelClipName};

class CarAudioTest : public VehicleFixture {
protected:
    CarAudioTest() {
        for (std::string_view name : kEngineClips) addSilentClip(name);
        addSilentClip(CarAudio::kShiftClipName, 0.3);
    }

    // Makes a mono clip of zeros, for example 2.0 s × 1000 = 2000 samples. The name serves as the
    // resource key and as the clip's own name, which engineSource compares.
    void addSilentClip(std::string_view name, double seconds = 2.0) {
        constexpr int kRate = 1000;
        engine.resources().add<const AudioClip>(
            std::string(name),
            std::make_shared<AudioClip>(std::string(name), kRate, 1,
                                        std::vector<float>(static_cast<std::size_t>(seconds * kRate))));
    }

    // Tests place it at the car's x and height, so its z alone is the distance to the car.
    GameObject& mainCamera(const Vec3& position) {
        GameObject& object = scene().createObject("Main Camera");
        object.setTag(std::string(Camera::kMainCameraTag));
        object.transform().setPosition(position);
        object.addComponent<Camera>();
        return object;
    }

    // A car that stays where it is put (kinematic) unless it should drive; `configure` runs
    // before the sound wakes, as the car template would set it up.
    CarAudio& audioCar(Style style, bool drives = false, const std::function<void(CarAudio&)>& configure = {}) {
        if (drives) flatGround();
        car = buildCar({0.0f, 0.5f, 0.0f});
        // A kinematic body ignores gravity and forces, so even without ground the car keeps its
        // exact distance to the camera.
        car.body->setIsKinematic(!drives);
        controller = &addCarController(car);
        Scene::BuildScope build(scene());
        CarAudio& sound = car.root->addComponent<CarAudio>();
        sound.engineSoundStyle = style;
        // The car member is already assigned here, so configure may hang further objects on
        // car.root.
        if (configure) configure(sound);
        return sound;
    }

    // Finds the car's first source that holds the named clip, or null. Sources without a clip are
    // passed over, since a shift source may not have one yet.
    AudioSource* engineSource(std::string_view clipName) const {
        for (AudioSource* source : car.root->getComponents<AudioSource>()) {
            if (source->clip() && source->clip()->name() == clipName) return source;
        }
        return nullptr;
    }
    // Counts the root object's own components, so a source on a child object is left out.
    std::size_t sourceCount() const { return car.root->getComponents<AudioSource>().size(); }

    VehicleTestCar car;
    CarController* controller = nullptr;
};

TEST_F(CarAudioTest, FourChannelSoundStartsWithFourLoopingSourcesAtRandomPoints) {
    mainCamera({0.0f, 0.5f, 100.0f});
    CarAudio& sound = audioCar(Style::FourChannel);
    EXPECT_FALSE(sound.soundStarted());  // not at creation: in the first frame in range
    steps(1);
    ASSERT_TRUE(sound.soundStarted());
    ASSERT_EQ(sourceCount(), 4u);
    for (std::string_view name : kEngineClips) {
        SCOPED_TRACE(name);
        const AudioSource* source = engineSource(name);
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_TRUE(source->loop());
        EXPECT_FLOAT_EQ(source->minDistance(), 5.0f);
        EXPECT_FLOAT_EQ(source->maxDistance(), 500.0f);
        EXPECT_FLOAT_EQ(source->dopplerLevel(), 1.0f);
        EXPECT_TRUE(audio->settings(source->deviceSource()).spatial);
        EXPECT_FLOAT_EQ(source->volume(), 0.0f);  // the fade-in begins at silence
        EXPECT_GE(source->time(), 0.0);
        // The clips last 2 s, so a random start point lies between 0 and 2.
        EXPECT_LE(source->time(), 2.0);
    }
    // Seeded random start points: the four loops do not start in step.
    EXPECT_NE(engineSource(kEngineClips[0])->time(), engineSource(kEngineClips[1])->time());
}

TEST_F(CarAudioTest, FourChannelVolumesFollowTheMixTimesTheFadeIn) {
    mainCamera({0.0f, 0.5f, 50.0f});
    CarAudio& sound = audioCar(Style::FourChannel, true);
    for (int frame = 0; frame < 150; ++frame) {
        controller->Move(0.0f, 0.6f, 0.0f, 0.0f);
        steps(1);
        // The first frame only creates the sources; the fade-in is still 0 and starts counting
        // from the next one.
        if (frame == 0) continue;
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        // 0.4 a second from the second frame on, for 2.5 s.
        EXPECT_NEAR(sound.fadeInVolume(), std::min(1.0f, 0.4f * kStep * static_cast<float>(frame)), 1e-4f);
        // Taken from the controller after the frame, so the volumes match only if the sound used
        // this frame's revs and throttle.
        const CarAudio::EngineMix mix = sound.engineMix(controller->Revs(), controller->AccelInput());
        EXPECT_NEAR(engineSource(CarAudio::kLowAccelClipName)->volume(), mix.lowAccel * sound.fadeInVolume(), 1e-5f);
        EXPECT_NEAR(engineSource(CarAudio::kLowDecelClipName)->volume(), mix.lowDecel * sound.fadeInVolume(), 1e-5f);
        EXPECT_NEAR(engineSource(CarAudio::kHighAccelClipName)->volume(), mix.highAccel * sound.fadeInVolume(), 1e-5f);
        EXPECT_NEAR(engineSource(CarAudio::kHighDecelClipName)->volume(), mix.highDecel * sound.fadeInVolume(), 1e-5f);
        EXPECT_NEAR(engineSource(CarAudio::kLowAccelClipName)->pitch(), mix.lowPitch, 1e-5f);
        EXPECT_NEAR(engineSource(CarAudio::kHighDecelClipName)->pitch(), mix.highPitch, 1e-5f);
    }
    EXPECT_GT(controller->Revs(), 0.0f);  // the car drove, so the pitch really followed revs
    EXPECT_FLOAT_EQ(sound.fadeInVolume(), 1.0f);
}

TEST_F(CarAudioTest, IdlingCarIsHeardOnlyThroughTheLowDecelerationLoop) {
    mainCamera({0.0f, 0.5f, 50.0f});
    audioCar(Style::FourChannel);
    steps(150);  // past the fade-in
    // Revs 0 and throttle 0 are the first mix case: weight 1 on the low deceleration loop, pitches
    // 1 and 0.25.
    EXPECT_FLOAT_EQ(engineSource(CarAudio::kLowDecelClipName)->volume(), 1.0f);
    EXPECT_FLOAT_EQ(engineSource(CarAudio::kLowDecelClipName)->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(engineSource(CarAudio::kHighDecelClipName)->pitch(), 0.25f);
    for (std::string_view silent :
         {CarAudio::kLowAccelClipName, CarAudio::kHighAccelClipName, CarAudio::kHighDecelClipName}) {
        EXPECT_FLOAT_EQ(engineSource(silent)->volume(), 0.0f) << silent;
    }
}

TEST_F(CarAudioTest, SimpleSoundIsOneLoopAtFullVolumePitchedByRevs) {
    mainCamera({0.0f, 0.5f, 50.0f});
    CarAudio& sound = audioCar(Style::Simple, true);
    // Early enough after audioCar has returned, because the source is made only in the first
    // frame.
    sound.useDoppler = false;
    for (int frame = 0; frame < 60; ++frame) {
        controller->Move(0.0f, 1.0f, 0.0f, 0.0f);
        steps(1);
    }
    ASSERT_EQ(sourceCount(), 1u);
    const AudioSource* loop = engineSource(CarAudio::kHighAccelClipName);
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->volume(), 1.0f);
    EXPECT_FLOAT_EQ(loop->dopplerLevel(), 0.0f);
    EXPECT_GT(controller->Revs(), 0.0f);
    EXPECT_NEAR(loop->pitch(), sound.simplePitch(controller->Revs()), 1e-5f);
    // Half revs give 1 + 5 × 0.5 = 3.5, times the high loop's quarter: 0.875.
    EXPECT_NEAR(sound.simplePitch(0.5f), 3.5f * 0.25f, 1e-6f);
}

// The sound starts below 500 m and stops above it, while at exactly 500 it stays as it was,
// started or not.
TEST_F(CarAudioTest, SoundExistsOnlyWhileTheMainCameraIsInRange) {
    GameObject& camera = mainCamera({0.0f, 0.5f, 600.0f});
    CarAudio& sound = audioCar(Style::FourChannel);
    steps(2);
    EXPECT_FALSE(sound.soundStarted());
    EXPECT_EQ(sourceCount(), 0u);

    camera.transform().setPosition({0.0f, 0.5f, 500.0f});  // exactly at the range: no change
    steps(2);
    EXPECT_FALSE(sound.soundStarted());

    camera.transform().setPosition({0.0f, 0.5f, 499.0f});
    steps(60);
    EXPECT_TRUE(sound.soundStarted());
    EXPECT_EQ(sourceCount(), 4u);
    EXPECT_GT(sound.fadeInVolume(), 0.3f);

    camera.transform().setPosition({0.0f, 0.5f, 500.0f});  // still no change, now while started
    steps(2);
    EXPECT_TRUE(sound.soundStarted());
    EXPECT_EQ(sourceCount(), 4u);

    camera.transform().setPosition({0.0f, 0.5f, 501.0f});
    steps(1);
    EXPECT_FALSE(sound.soundStarted());
    EXPECT_EQ(sourceCount(), 0u);
    // The audio side must have released its sources too, not only the car its components.
    EXPECT_EQ(audio->sourceCount(), 0u);

    camera.transform().setPosition({0.0f, 0.5f, 20.0f});  // back: made again with a fresh fade-in
    steps(1);
    EXPECT_TRUE(sound.soundStarted());
    EXPECT_EQ(sourceCount(), 4u);
    // The fade had passed 0.3 before the stop; starting again from 0 shows that it was reset.
    EXPECT_FLOAT_EQ(sound.fadeInVolume(), 0.0f);
}

// The sound remembers the main camera it found; once that one is switched off or gone it takes
// whichever is the main camera then.
TEST_F(CarAudioTest, TheRangeFollowsTheNextMainCameraWhenTheOneInUseGoes) {
    Camera& nearCamera = *mainCamera({0.0f, 0.5f, 20.0f}).getComponent<Camera>();
    GameObject& farCamera = mainCamera({0.0f, 0.5f, 600.0f});
    CarAudio& sound = audioCar(Style::FourChannel);
    steps(1);
    EXPECT_TRUE(sound.soundStarted());

    // Leaves only the far camera, 600 m away and out of range, so the sound has to stop.
    nearCamera.setEnabled(false);
    steps(1);
    EXPECT_FALSE(sound.soundStarted());

    nearCamera.setEnabled(true);
    engine.destroy(farCamera);
    steps(2);
    EXPECT_TRUE(sound.soundStarted());
}

TEST_F(CarAudioTest, EveryNewGearTextPlaysTheShiftSoundOnce) {
    mainCamera({0.0f, 0.5f, 50.0f});
    Text& gear = scene().createObject(std::string(CarAudio::kGearTextName)).addComponent<Text>();
    gear.setText("N");
    AudioSource* shift = nullptr;
    CarAudio& sound = audioCar(Style::FourChannel, false, [&](CarAudio& configured) {
        shift = &scene().createObject("Shift", &car.root->transform()).addComponent<AudioSource>();
        // Otherwise the source could play on waking, and the checks below would not prove a shift.
        shift->setPlayOnAwake(false);
        configured.shiftSource = shift;
    });
    steps(1);  // the sound starts; there is no controller to shift with yet
    ASSERT_TRUE(shift->clip());
    EXPECT_EQ(shift->clip()->name(), CarAudio::kShiftClipName);
    EXPECT_FALSE(shift->isPlaying());

    steps(1);  // the first text seen after the start
    EXPECT_TRUE(shift->isPlaying());
    // Stopped by hand, so that playing again can only come from another shift.
    shift->stop();
    steps(1);
    EXPECT_FALSE(shift->isPlaying());  // unchanged text: no second shift

    gear.setText("1");
    steps(1);
    EXPECT_TRUE(shift->isPlaying());
    EXPECT_EQ(sound.gearCheck, "1");
}

TEST_F(CarAudioTest, StoppingTheEngineSoundKeepsTheCarsOtherSources) {
    GameObject& camera = mainCamera({0.0f, 0.5f, 50.0f});
    CarAudio& sound = audioCar(Style::Simple, false, [&](CarAudio& configured) {
        // Placed on the car itself, next to the engine's own source, so a stop that removed every
        // AudioSource would take it too.
        configured.shiftSource = &car.root->addComponent<AudioSource>();
    });
    steps(1);
    camera.transform().setPosition({0.0f, 0.5f, 900.0f});
    steps(1);
    EXPECT_FALSE(sound.soundStarted());
    EXPECT_TRUE(sound.shiftSource);
    // The one source left is the shift source; the engine loop is gone.
    EXPECT_EQ(sourceCount(), 1u);
}

}  // namespace
}  // namespace ss::testing
