/*
 * Checks the audio source component through the virtual device, from playback and copying to
 * settings and position. A component gets its own device source when it wakes; until then it keeps
 * its settings itself and cannot play. Tests change the component, run frames to move the sound on
 * and to carry out destruction, and read the outcome from the component or from the device's
 * settings. Expected durations are counted in frames of 1/60 s.
 */
#include "AudioComponentFixture.h"

namespace ss::testing {
namespace {

class AudioSourceComponent : public AudioComponentFixture {};

// ---- playback in frames -----------------------------------------------------------------

TEST_F(AudioSourceComponent, ClipPlaysForItsLengthOfFramesAndNotLonger) {
    AudioSource& source = sourceWith(clip(2.5));
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(framesUntilSilent(source), 150);  // 2.5 s at 60 frames a second
}

TEST_F(AudioSourceComponent, SoundPlaysInRealTimeWhileGameTimeStandsStill) {
    // A menu click in a paused race must still end.
    engine.time().setTimeScale(0.0f);
    AudioSource& source = sourceWith(clip(0.5));
    source.play();
    // Half a second is 30 frames even with the time scale at 0, so sound must advance by the real
    // frame time and not by game time.
    EXPECT_EQ(framesUntilSilent(source), 30);
}

TEST_F(AudioSourceComponent, EngineWidePauseHoldsTheSoundWhereItWasAndResumesIt) {
    AudioSource& music = sourceWith(clip(2.5), "music");
    AudioSource& menu = sourceWith(clip(1.0), "menu");
    // This exempts the menu sound from the engine-wide pause, so its 1 s runs out within the 300
    // paused frames, which last 5 s.
    menu.setIgnoreListenerPause(true);
    music.play();
    frames(60);
    menu.play();

    AudioSystem::setPaused(engine, true);
    EXPECT_TRUE(AudioSystem::paused(engine));
    frames(300);
    // A source held by the engine-wide pause still counts as playing, unlike one paused by its own
    // pause call.
    EXPECT_TRUE(music.isPlaying());  // held, not ended
    EXPECT_NEAR(music.time(), 1.0, 1e-4);
    EXPECT_FALSE(menu.isPlaying());  // went on through the pause and ended

    AudioSystem::setPaused(engine, false);
    EXPECT_EQ(framesUntilSilent(music), 90);  // the remaining 1.5 s
}

TEST_F(AudioSourceComponent, OneShotsOverlapInsteadOfRestarting) {
    // The source has no clip of its own, as a one-shot brings its clip along.
    AudioSource& source = sourceWith(nullptr);
    const AudioClipPtr click = clip(1.0, "click");
    source.playOneShot(click);
    frames(30);
    source.playOneShot(click, 0.5f);
    EXPECT_EQ(device->oneShotCount(source.deviceSource()), 2u);
    // The first click started at frame 0 and ends at frame 60, while the second started at frame
    // 30 and runs to frame 90. One is therefore left here, with 30 frames to go.
    frames(30);
    EXPECT_EQ(device->oneShotCount(source.deviceSource()), 1u);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(framesUntilSilent(source), 30);
}

TEST_F(AudioSourceComponent, PauseStopAndUnPause) {
    AudioSource& source = sourceWith(clip(2.5));
    source.play();
    frames(60);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    // These 60 frames pass while the source is paused, so its time must still be 1 s afterwards.
    // Stopping, in contrast, takes it back to 0.
    frames(60);
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.0, 1e-4);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
}

// ---- device sources: one per component, freed with it ----------------------------------

TEST_F(AudioSourceComponent, TemplateCopiedTwiceGivesTwoIndependentSources) {
    GameObject& prototype = engine.templates().createObject("Engine Sound");
    auto& original = prototype.addComponent<AudioSource>();
    original.setClip(clip(2.5));
    original.setVolume(0.5f);
    original.setLoop(true);
    // With this off the copies stay silent when they wake, so the playing checks below depend on
    // the explicit calls alone.
    original.setPlayOnAwake(false);
    EXPECT_FALSE(original.deviceSource());  // templates never wake

    AudioSource& first = *engine.instantiate(prototype).getComponent<AudioSource>();
    AudioSource& second = *engine.instantiate(prototype).getComponent<AudioSource>();
    ASSERT_TRUE(first.deviceSource());
    ASSERT_TRUE(second.deviceSource());
    EXPECT_NE(first.deviceSource(), second.deviceSource());
    for (const AudioSource* copy : {&first, &second}) {
        EXPECT_FLOAT_EQ(deviceSettings(*copy).volume, 0.5f);
        EXPECT_TRUE(deviceSettings(*copy).looping);
        // The copies share the clip itself with the template; only the device source is separate.
        EXPECT_EQ(deviceSettings(*copy).clip, original.clip());
    }

    first.play();
    EXPECT_FALSE(second.isPlaying());
    engine.destroy(first.gameObject());
    frames(1);
    // Destruction is carried out by the frame. The one source left belongs to the second copy, as
    // the template never had any.
    EXPECT_EQ(device->sourceCount(), 1u);
    second.play();
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(AudioSourceComponent, CopyOfAPlayingObjectTakesItsSettingsButNotItsSound) {
    AudioSource& original = sourceWith(clip(2.5));
    original.setPitch(1.5f);
    // A copy that started by itself on waking would hide whether the playing state had been
    // copied, so this is switched off.
    original.setPlayOnAwake(false);
    original.play();
    AudioSource& copy = *engine.instantiate(original.gameObject()).getComponent<AudioSource>();
    EXPECT_NE(copy.deviceSource(), original.deviceSource());
    EXPECT_FLOAT_EQ(copy.pitch(), 1.5f);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_TRUE(original.isPlaying());
}

TEST_F(AudioSourceComponent, CopyNotYetAwakeLeavesTheOriginalsSourceAlone) {
    AudioSource& original = sourceWith(clip(2.5));
    GameObject& hidden = scene().createObject("hidden");
    // Under an inactive parent the copy does not wake and so has no device source. Had it taken
    // over the original's, the volume and play calls below would act on the original.
    hidden.setActive(false);
    AudioSource& copy = *engine.instantiate(original.gameObject(), &hidden.transform()).getComponent<AudioSource>();
    copy.setVolume(0.1f);
    copy.play();
    EXPECT_FLOAT_EQ(original.volume(), 1.0f);
    EXPECT_FALSE(original.isPlaying());
}

TEST_F(AudioSourceComponent, DestroyingTheObjectFreesItsDeviceSource) {
    AudioSource& source = sourceWith(clip(2.5));
    source.play();
    // The id is kept because the component must not be used after its object is destroyed.
    const AudioSourceId id = source.deviceSource();
    engine.destroy(source.gameObject());
    frames(1);
    EXPECT_FALSE(device->contains(id));
    EXPECT_EQ(device->sourceCount(), 0u);
}

TEST_F(AudioSourceComponent, SceneChangeStopsAndFreesEverySourceOfTheScene) {
    engine.scenes().add("Race", [](Scene& scene) {
        for (const char* name : {"music", "hidden"}) {
            auto& source = scene.createObject(name).addComponent<AudioSource>();
            source.setClip(clip(30.0));
            // Looping keeps the sources from ending by themselves, so only the scene change can
            // account for their release.
            source.setLoop(true);
        }
    });
    engine.scenes().add("Garage", [](Scene&) {});
    engine.loadScene("Race");
    frames(1);
    // An inactive object keeps its device source, hence the count of two, and the scene change
    // must free that one as well.
    scene().find("hidden")->setActive(false);
    EXPECT_EQ(device->sourceCount(), 2u);
    engine.loadScene("Garage");
    frames(1);
    EXPECT_EQ(device->sourceCount(), 0u);
}

// ---- switching on and off ---------------------------------------------------------------

struct AwakeCase {
    const char* name;
    bool playOnAwake;
    bool playing;
};

// Runs the same steps with the flag on and off, to show that it applies at the first start and
// again at each later activation in the test.
class PlayOnAwake : public AudioComponentFixture, public ::testing::WithParamInterface<AwakeCase> {};

TEST_P(PlayOnAwake, DecidesWhetherTheClipStartsWhenTheSourceIsSwitchedOn) {
    // Building the scene in a function puts the clip and the flag in place before the source
    // starts. The fixture's sourceWith wakes the source first, which would be too late for this
    // check.
    engine.scenes().add("Scene", [](Scene& scene) {
        auto& source = scene.createObject("sound").addComponent<AudioSource>();
        source.setClip(clip(2.5));
        source.setPlayOnAwake(GetParam().playOnAwake);
    });
    engine.loadScene("Scene");
    frames(1);
    GameObject& object = *scene().find("sound");
    AudioSource& source = *object.getComponent<AudioSource>();
    EXPECT_EQ(source.isPlaying(), GetParam().playing);

    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    object.setActive(true);
    EXPECT_EQ(source.isPlaying(), GetParam().playing);
    EXPECT_NEAR(source.time(), 0.0, 1e-9);  // from the start again
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayOnAwake,
                         ::testing::Values(AwakeCase{"On", true, true}, AwakeCase{"Off", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceComponent, DisabledSourceStopsAndRefusesToPlayUntilEnabled) {
    AudioSource& source = sourceWith(clip(2.5));
    // Otherwise enabling the source again would start the clip, and the check after it could not
    // tell that from a remembered play call.
    source.setPlayOnAwake(false);
    source.play();
    source.playOneShot(clip(1.0));
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    source.playOneShot(clip(1.0));
    EXPECT_FALSE(source.isPlaying());

    source.setEnabled(true);
    // Calls made while the source was off are dropped, not queued until it is enabled.
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceComponent, ComponentWokenSwitchedOffStaysSilent) {
    GameObject& object = scene().createObject("sound");
    object.setActive(false);
    auto& source = object.addComponent<AudioSource>();
    source.setClip(clip(2.5));
    source.setEnabled(false);
    object.setActive(true);  // wakes, but the component is off
    // Waking depends on the object and not on the component's own switch, so the device source
    // exists although the component may not play.
    ASSERT_TRUE(source.deviceSource());
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

// ---- settings ---------------------------------------------------------------------------

TEST_F(AudioSourceComponent, SettingsMadeBeforeWakeUpReachTheDeviceAtWakeUp) {
    GameObject& object = scene().createObject("sound");
    object.setActive(false);
    auto& source = object.addComponent<AudioSource>();
    const AudioClipPtr sound = clip(2.5);
    source.setClip(sound);
    source.setPlayOnAwake(false);
    source.setVolume(0.25f);
    source.setPitch(2.0f);
    source.setLoop(true);
    source.setMute(true);
    source.setDopplerLevel(0.0f);
    source.setMinDistance(5.0f);
    source.setMaxDistance(50.0f);
    source.setSpatialBlend(1.0f);
    source.setIgnoreListenerPause(true);
    source.setTime(1.0);
    source.play();  // nothing to play yet
    EXPECT_FALSE(source.deviceSource());
    // Without a device source the getters answer from the values kept in the component.
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
    EXPECT_DOUBLE_EQ(source.time(), 1.0);

    object.setActive(true);
    const AudioSourceSettings& settings = deviceSettings(source);
    EXPECT_EQ(settings.clip, sound);
    EXPECT_FLOAT_EQ(settings.volume, 0.25f);
    EXPECT_FLOAT_EQ(settings.pitch, 2.0f);
    EXPECT_TRUE(settings.looping);
    EXPECT_TRUE(settings.muted);
    EXPECT_FLOAT_EQ(settings.dopplerLevel, 0.0f);
    EXPECT_FLOAT_EQ(settings.minDistance, 5.0f);
    EXPECT_FLOAT_EQ(settings.maxDistance, 50.0f);
    EXPECT_TRUE(settings.spatial);
    EXPECT_TRUE(settings.ignoresPause);
    EXPECT_TRUE(settings.enabled);
    EXPECT_FALSE(source.isPlaying());

    // A looping source would never fall silent, and framesUntilSilent would give up with -1.
    source.setLoop(false);
    source.play();  // from the start time set before wake-up: 1.5 s of clip at pitch 2
    // At pitch 2 the remaining 1.5 s of clip take 0.75 s, which is 45 frames.
    EXPECT_EQ(framesUntilSilent(source), 45);
}

// Values out of range are limited rather than refused: a volume of 3 reads back as 1, a pitch of
// -1 as 0 and a Doppler level of 9 as the device's maximum.
TEST_F(AudioSourceComponent, SettingsOfAnAwakeSourceReadBackWithinTheDevicesLimits) {
    AudioSource& source = sourceWith(clip(2.5));
    source.setVolume(3.0f);
    source.setPitch(-1.0f);
    source.setDopplerLevel(9.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_FLOAT_EQ(source.pitch(), 0.0f);
    EXPECT_FLOAT_EQ(source.dopplerLevel(), AudioDevice::kMaxDopplerLevel);
}

// One blend value as set, the value expected on reading it back, limited to 0 to 1, and whether
// the device then treats the source as positioned.
struct BlendCase {
    float blend;
    float stored;
    bool spatial;
};

class SpatialBlend : public AudioComponentFixture, public ::testing::WithParamInterface<BlendCase> {};

// The device knows only positioned or not, switching at 0.5, while the component keeps the exact
// blend: 0.49 reads back as 0.49 although the device plays it unpositioned.
TEST_P(SpatialBlend, MapsOntoPositionedOrNot) {
    AudioSource& source = sourceWith(clip(1.0));
    source.setSpatialBlend(GetParam().blend);
    EXPECT_FLOAT_EQ(source.spatialBlend(), GetParam().stored);
    EXPECT_EQ(deviceSettings(source).spatial, GetParam().spatial);
}

INSTANTIATE_TEST_SUITE_P(Blends, SpatialBlend,
                         ::testing::Values(BlendCase{0.0f, 0.0f, false}, BlendCase{0.49f, 0.49f, false},
                                           BlendCase{0.5f, 0.5f, true}, BlendCase{1.0f, 1.0f, true},
                                           BlendCase{2.0f, 1.0f, true}, BlendCase{-1.0f, 0.0f, false}));

// ---- position -----------------------------------------------------------------------------

TEST_F(AudioSourceComponent, SpatialSourceIsHeardWhereItsObjectIs) {
    GameObject& car = scene().createObject("car");
    car.transform().setPosition({10.0f, 0.0f, 0.0f});
    GameObject& exhaust = scene().createObject("exhaust", &car.transform());
    exhaust.transform().setLocalPosition({0.0f, 0.0f, -2.0f});
    auto& source = exhaust.addComponent<AudioSource>();
    source.setClip(clip(2.5));
    source.setSpatialBlend(1.0f);
    source.setLoop(true);
    source.play();
    // Placed as soon as it is switched on, not only after the frame.
    EXPECT_EQ(deviceSettings(source).position, Vec3(10.0f, 0.0f, -2.0f));

    // Only the parent moves. The exhaust sits 2 behind it, so its world position must become 10 -
    // 2 = 8 on the z axis.
    car.transform().setPosition({0.0f, 0.0f, 10.0f});
    frames(1);
    EXPECT_EQ(deviceSettings(source).position, Vec3(0.0f, 0.0f, 8.0f));
    EXPECT_FLOAT_EQ(device->audibleGain(source.deviceSource()), 1.0f / 8.0f);  // listener at the origin

    // The jump above would read as a huge speed, so several even steps follow; 0.5 m a frame is 30
    // m/s along x, and nothing of the jump may remain along z.
    for (int i = 0; i < 3; ++i) {
        car.transform().translate({0.5f, 0.0f, 0.0f}, Space::World);  // 30 m/s at 60 frames a second
        frames(1);
    }
    const Vec3 velocity = deviceSettings(source).velocity;
    EXPECT_NEAR(velocity.x, 30.0f, 1e-3f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-3f);
}

TEST_F(AudioSourceComponent, ReenabledSourceDoesNotTakeItsJumpForSpeed) {
    AudioSource& source = sourceWith(clip(2.5));
    source.setSpatialBlend(1.0f);
    // This frame gives the source a known position at the origin. Measured from there, the later
    // move of 100 m within a single frame would amount to 6000 m/s.
    frames(1);
    source.setEnabled(false);
    source.transform().setPosition({100.0f, 0.0f, 0.0f});
    frames(1);
    // Enabling must start the speed measurement afresh from the present position.
    source.setEnabled(true);
    frames(1);
    EXPECT_EQ(deviceSettings(source).velocity, Vec3(0.0f));
}

TEST_F(AudioSourceComponent, TwoDimensionalSourceIsHeardAtFullVolumeAnywhere) {
    AudioSource& source = sourceWith(clip(2.5));
    // The spatial blend is left at its default, so even 400 m from the origin the gain stays at 1.
    source.transform().setPosition({0.0f, 0.0f, 400.0f});
    frames(1);
    EXPECT_FALSE(deviceSettings(source).spatial);
    EXPECT_FLOAT_EQ(device->audibleGain(source.deviceSource()), 1.0f);
}

}  // namespace
}  // namespace ss::testing
