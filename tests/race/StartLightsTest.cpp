/*
 * Runs the start light display through its whole sequence by frame count. All three lights come on
 * first; then red, yellow and green take turns being off, each alone, and at the end the display
 * deactivates its own object.
 */
#include "RaceFixture.h"

#include "race/startLights.h"

namespace ss::testing {
namespace {

class StartLightsTest : public RaceFixture {};

TEST_F(StartLightsTest, LightsRunDownWithTheirSoundsThenTheDisplayHidesItself) {
    addSilentClip("Red", 0.2);
    addSilentClip("Yellow", 0.2);
    addSilentClip("Green", 0.2);
    GameObject& display = scene().createObject("Start Lights");
    AudioSource& speaker = display.addComponent<AudioSource>();
    startLights* lights = nullptr;
    {
        Scene::BuildScope build(scene());
        lights = &display.addComponent<startLights>();
        lights->red = scene().createObject("Red Light", &display.transform());
        lights->yellow = scene().createObject("Yellow Light", &display.transform());
        lights->green = scene().createObject("Green Light", &display.transform());
        lights->redSound = engine.resources().find<const AudioClip>("Red");
        lights->yellowSound = engine.resources().find<const AudioClip>("Yellow");
        lights->greenSound = engine.resources().find<const AudioClip>("Green");
        // Switched off beforehand, so finding all three lit after one frame proves that the
        // component turned them on.
        for (const Ref<GameObject>& light : {lights->red, lights->yellow, lights->green}) light->setActive(false);
    }
    const auto shown = [&] {
        return std::vector<bool>{lights->red->activeSelf(), lights->yellow->activeSelf(), lights->green->activeSelf()};
    };
    using Lights = std::vector<bool>;
    frames(1);
    // The test never assigns this field; the component has to find the audio source on its own
    // object.
    EXPECT_EQ(lights->aSource.get(), &speaker);
    EXPECT_EQ(shown(), (Lights{true, true, true}));
    EXPECT_FALSE(speaker.isPlaying());
    frames(65);  // 1.1 s: the red light has gone
    EXPECT_EQ(shown(), (Lights{false, true, true}));
    // The clip lasts 0.2 s, so a speaker still playing at 1.1 s must have started it after about
    // 0.9 s.
    EXPECT_TRUE(speaker.isPlaying());
    frames(120);  // 3.1 s
    EXPECT_EQ(shown(), (Lights{true, false, true}));
    frames(90);  // 4.6 s
    EXPECT_EQ(shown(), (Lights{true, true, false}));
    frames(50);  // 5.43 s
    EXPECT_TRUE(display.activeSelf());
    frames(10);  // 5.6 s
    EXPECT_FALSE(display.activeSelf());
}

}  // namespace
}  // namespace ss::testing
