/*
 * Drives the sound components frame by frame and checks what their audio sources then hold or
 * play. The tests build a small scene, run one frame so that the components can set themselves up,
 * and then click buttons, move controls or let time pass. The button tests count overlapping
 * one-shots on the device, and the panel tests run once for each mix of car and ambience in the
 * scene. The two-part tests follow one source from its first clip to its second. Order matters:
 * objects are completed inside a build scope before the first frame.
 */
#include "audio/GameSound.h"
#include "audio/audioManger.h"
#include "audio/soundSetting.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "vehicle/CarAudio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ss {
namespace {

// An engine with the virtual audio device, whose playheads move exactly by the frames driven.
class AudioHelpersTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    AudioHelpersTest() : engine(log, 1234, Engine::Services{store, nullptr, nullptr, audio, nullptr}) {
        log.setLevel(Log::Level::Silent);
        engine.addSystem(audioSystem);
    }

    Scene& scene() { return engine.scene(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Adding a half rounds to the nearest frame, so a quotient that falls just under a whole
    // number does not lose one: 0.1 s gives 5 frames.
    void seconds(float duration) { frames(static_cast<int>(duration / kFrame + 0.5f)); }
    // Makes a silent mono clip in which only the length matters: 2.5 s at 1000 samples a second
    // are 2500 zeros.
    static AudioClipPtr clip(const std::string& name, double seconds) {
        constexpr int kRate = 1000;
        return std::make_shared<const AudioClip>(name, kRate, 1,
                                                 std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f));
    }
    std::size_t oneShots(const AudioSource& source) const { return audio->oneShotCount(source.deviceSource()); }

    Log log;
    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<VirtualAudioDevice> audio = std::make_shared<VirtualAudioDevice>();
    AudioSystem audioSystem;
    // Declared last because its constructor takes log, store and audio, which must exist by then.
    // It is also destroyed first, before the audioSystem that was added to it.
    Engine engine;
};

TEST_F(AudioHelpersTest, AButtonClickPlaysTheSoundOnceAndQuickClicksOverlap) {
    Button* button = nullptr;
    {
        Scene::BuildScope build(scene());
        GameObject& object = scene().createObject("Play Button");
        button = &object.addComponent<Button>();
        object.addComponent<audioManger>().sound = clip("Menu Select", 0.3);
    }
    frames(1);
    // The source is asked for only after the first frame, once the component has had its chance to
    // set itself up.
    audioManger& clicks = *button->getComponent<audioManger>();
    AudioSource& source = *clicks.source();
    EXPECT_EQ(source.clip()->name(), "Menu Select");
    EXPECT_FALSE(source.playOnAwake());
    EXPECT_FALSE(source.isPlaying());
    button->onClick.invoke();
    seconds(0.1f);
    button->onClick.invoke();
    EXPECT_EQ(oneShots(source), 2u);
    // The clip lasts 0.3 s and the clicks come 0.1 s apart. At about 0.35 s only the second is
    // left, and it ends at 0.4 s, before the last check at about 0.45 s.
    seconds(0.25f);
    EXPECT_EQ(oneShots(source), 1u);  // the first click has ended, the second plays on
    seconds(0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioHelpersTest, WithoutAButtonThereIsNoClickToPlay) {
    {
        Scene::BuildScope build(scene());
        scene().createObject("Label").addComponent<audioManger>().sound = clip("Menu Select", 0.3);
    }
    EXPECT_NO_THROW(frames(1));
    // The component still provides its source; it just has no click to answer.
    EXPECT_NE(scene().find("Label")->getComponent<AudioSource>(), nullptr);
}

// The sound panel: music, environment and the player car's own sources, each group applied only
// when the call gets that far.
struct PanelCase {
    const char* name;
    bool playerCar;
    bool environment;
    // What the test expects, as opposed to the two fields above, which say what the scene holds.
    // Both groups are applied only when car and ambience are both there: if either is missing, the
    // other is left alone too.
    bool carApplied;
    bool environmentApplied;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

// Builds the panel and the sources it controls from the test's parameter, all in the constructor,
// before any frame has run.
class SoundPanel : public AudioHelpersTest, public ::testing::WithParamInterface<PanelCase> {
protected:
    SoundPanel() {
        Scene::BuildScope build(scene());
        music = &scene().createObject("Music").addComponent<AudioSource>();
        if (GetParam().playerCar) {
            GameObject& car = scene().createObject("Player Car");
            car.setTag("Player");
            // Two sources on the car itself and one on a child object, to tell the car's own
            // sources from those below it.
            carSources = {&car.addComponent<AudioSource>(), &car.addComponent<AudioSource>()};
            wheelSource = &scene().createObject("Wheel", &car.transform()).addComponent<AudioSource>();
        }
        if (GetParam().environment) {
            GameObject& ambience = scene().createObject("Ambience");
            ambience.setTag("distructor");
            environment = &ambience.addComponent<AudioSource>();
        }
        GameObject& panel = scene().createObject("Sound Panel");
        settings = &panel.addComponent<soundSetting>();
        settings->bgm = music;
        // The three volumes differ from each other and from the untouched 1.0, so a value applied
        // to the wrong group shows up.
        settings->musicVolume = &slider("Music Volume", 0.25f);
        settings->enviormentVolume = &slider("Environment Volume", 0.5f);
        settings->engineVolume = &slider("Engine Volume", 0.75f);
        settings->muteMusic = &toggle("Mute Music", true);
        settings->muteEnviormentSound = &toggle("Mute Environment", false);
        settings->muteEngineSound = &toggle("Mute Engine", true);
        // As the scene binds it: every control of the panel runs Example.
        settings->musicVolume->onValueChanged.addListener(*settings, &soundSetting::Example);
        // Only this control and the music slider are bound here. A change to another one waits
        // until one of these two fires.
        settings->muteEngineSound->onValueChanged.addListener(*settings, &soundSetting::Example);
    }

    Slider& slider(const std::string& name, float value) {
        Slider& made = scene().createObject(name).addComponent<Slider>();
        made.setValueWithoutNotify(value);
        return made;
    }
    Toggle& toggle(const std::string& name, bool on) {
        Toggle& made = scene().createObject(name).addComponent<Toggle>();
        made.setIsOnWithoutNotify(on);
        return made;
    }

    // These pointers do not own their objects. The wheel and environment sources stay null, and
    // carSources empty, in cases without the object, so the tests check before using them.
    soundSetting* settings = nullptr;
    AudioSource* music = nullptr;
    std::vector<AudioSource*> carSources;
    AudioSource* wheelSource = nullptr;
    AudioSource* environment = nullptr;
};

TEST_P(SoundPanel, AppliesEveryGroupTheCallReaches) {
    const PanelCase& c = GetParam();
    frames(1);
    settings->musicVolume->setValue(0.3f);  // any control applies the whole panel
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    EXPECT_TRUE(music->mute());
    for (const AudioSource* source : carSources) {
        // A volume of 1.0 and no mute are how the sources started, so they show that the call
        // never got to this group.
        EXPECT_FLOAT_EQ(source->volume(), c.carApplied ? 0.75f : 1.0f);
        EXPECT_EQ(source->mute(), c.carApplied);
    }
    if (wheelSource) {
        EXPECT_FLOAT_EQ(wheelSource->volume(), 1.0f);  // a child's source is not the car's own
        EXPECT_FALSE(wheelSource->mute());
    }
    if (environment) {
        EXPECT_FLOAT_EQ(environment->volume(), c.environmentApplied ? 0.5f : 1.0f);
        EXPECT_FALSE(environment->mute());
    }
    // The car's sources are collected even when a missing ambience keeps the values from being
    // applied, and the wheel's source is not among them.
    EXPECT_EQ(settings->playerAudioSource.size(), c.playerCar ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Audio, SoundPanel,
                         ::testing::Values(PanelCase{"Everything", true, true, true, true},
                                           PanelCase{"NoEnvironmentObject", true, false, false, false},
                                           PanelCase{"NoPlayerCar", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The engine sound sets its sources' loudness every frame and makes them again when the camera
// comes back: the panel's engine controls go to the engine's own setting, which lasts.
TEST_P(SoundPanel, GivesTheEngineControlsToTheCarsEngineSound) {
    if (!GetParam().playerCar) GTEST_SKIP() << "no car";
    CarAudio* engineSound = nullptr;
    {
        Scene::BuildScope build(scene());
        // Added in a second scope to the scene the constructor built, still before its first
        // frame.
        engineSound = &scene().findWithTag("Player")->addComponent<CarAudio>();
    }
    frames(1);
    const bool applied = GetParam().carApplied;
    // Switching from on to off fires the bound listener, which also hands over the engine volume
    // of 0.75 although that slider never moved.
    settings->muteEngineSound->setIsOn(false);
    EXPECT_FLOAT_EQ(engineSound->volumeScale, applied ? 0.75f : 1.0f);
    EXPECT_FALSE(engineSound->muted);
    settings->engineVolume->setValue(0.1f);  // not bound in this panel: nothing changes yet
    EXPECT_FLOAT_EQ(engineSound->volumeScale, applied ? 0.75f : 1.0f);
    // The whole panel is read again, so the 0.1 set earlier takes effect only now.
    settings->muteEngineSound->setIsOn(true);
    EXPECT_FLOAT_EQ(engineSound->volumeScale, applied ? 0.1f : 1.0f);
    EXPECT_EQ(engineSound->muted, applied);
}

// Builds a source with a first clip of the given length, to be followed by one called Idle.
class TwoPartSound : public AudioHelpersTest {
protected:
    AudioSource& twoPart(double firstSeconds) {
        Scene::BuildScope build(scene());
        GameObject& object = scene().createObject("Engine Start");
        AudioSource& source = object.addComponent<AudioSource>();
        // The source does not start by itself, so when it plays after the first frame, GameSound
        // has started it.
        source.setPlayOnAwake(false);
        source.setClip(clip("Start", firstSeconds));
        object.addComponent<GameSound>().otherClip = clip("Idle", 1.0);
        return source;
    }
};

TEST_F(TwoPartSound, SwitchesToTheSecondClipWhenTheFirstHasPlayed) {
    AudioSource& source = twoPart(2.5);
    frames(1);
    EXPECT_TRUE(source.isPlaying());
    // With the first frame this makes about 2.42 s, just short of the 2.5 s clip; the next 0.2 s
    // pass its end.
    seconds(2.4f);
    EXPECT_EQ(source.clip()->name(), "Start");
    seconds(0.2f);
    EXPECT_EQ(source.clip()->name(), "Idle");
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(TwoPartSound, APauseStretchesTheWait) {
    AudioSource& source = twoPart(1.0);
    frames(1);
    seconds(0.5f);
    // Two seconds of frames at time scale 0 must not count towards the wait. About 0.52 s have
    // passed before the pause, and the 0.6 s after it bring the total to 1.12 s, past the 1.0 s
    // clip.
    engine.time().setTimeScale(0.0f);
    seconds(2.0f);
    EXPECT_EQ(source.clip()->name(), "Start");
    engine.time().setTimeScale(1.0f);
    seconds(0.6f);
    EXPECT_EQ(source.clip()->name(), "Idle");
}

}  // namespace
}  // namespace ss
