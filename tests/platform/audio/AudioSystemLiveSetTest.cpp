#include "AudioComponentFixture.h"

namespace ss::testing {
namespace {

// Scenery: what a track is mostly made of, none of it sounding. Every fifth object carries a
// sound switched off and every seventh a hidden one, so the scene holds audio components that are
// not live as well as objects without sound.
constexpr const char* kEmpty = "Empty";

class Scenery final : public Behaviour<Scenery> {};

class AudioSystemLiveSet : public AudioComponentFixture {
protected:
    AudioSystemLiveSet() {
        engine.scenes().add(kEmpty, [](Scene&) {});
    }

    // Ends the scene for an empty one, as a scene change does.
    void changeScene() {
        engine.loadScene(kEmpty);
        frames(1);
    }

    void buildScenery(int objects) {
        for (int i = 0; i < objects; ++i) {
            GameObject& prop = scene().createObject("Prop " + std::to_string(i));
            prop.addComponent<Scenery>();
            if (i % 5 == 0) prop.addComponent<AudioSource>().setEnabled(false);
            if (i % 7 == 0) {
                prop.addComponent<AudioSource>();
                prop.setActive(false);
            }
        }
    }

    // One car: its engine sound and the chase camera's ears.
    AudioSource& buildCar() {
        AudioSource& engineSound = sourceWith(clip(2.0), "Car");
        engineSound.setLoop(true);
        engineSound.play();
        engineSound.gameObject().addComponent<AudioListener>();
        return engineSound;
    }

    std::uint64_t visitedOver(int frameCount) {
        const std::uint64_t before = audioSystem.sources().visited();
        frames(frameCount);
        return audioSystem.sources().visited() - before;
    }
};

TEST_F(AudioSystemLiveSet, AFrameVisitsTheLiveSourcesWhateverTheSceneryAround) {
    std::vector<std::uint64_t> visited;
    for (int scenery : {100, 10000}) {
        buildScenery(scenery);
        AudioSource& car = buildCar();
        visited.push_back(visitedOver(10));
        EXPECT_TRUE(car.isPlaying());
        changeScene();
    }
    EXPECT_EQ(visited[0], 10u) << "one source, ten frames";
    EXPECT_EQ(visited[1], visited[0]);
}

TEST_F(AudioSystemLiveSet, SourcesAreLiveWhileAwakeEnabledAndShown) {
    AudioSource& source = sourceWith(clip(1.0));
    const auto live = [&] { return audioSystem.sources().size(); };
    EXPECT_EQ(live(), 1u);
    source.setEnabled(false);
    EXPECT_EQ(live(), 0u);
    source.setEnabled(true);
    EXPECT_EQ(live(), 1u);

    GameObject& parent = scene().createObject("Parent");
    source.transform().setParent(&parent.transform());
    parent.setActive(false);
    EXPECT_EQ(live(), 0u) << "hidden with its parent";
    parent.setActive(true);
    EXPECT_EQ(live(), 1u);

    {
        Scene::BuildScope build(scene());
        scene().createObject("Built").addComponent<AudioSource>();
        EXPECT_EQ(live(), 1u) << "not awake while the build is open";
    }
    EXPECT_EQ(live(), 2u);

    engine.destroy(parent);
    frames(1);
    EXPECT_EQ(live(), 1u) << "destroyed with its parent";
    changeScene();
    EXPECT_EQ(live(), 0u) << "the scene ended";
}

TEST_F(AudioSystemLiveSet, TheEarsAreTheFirstListenerMadeOfThoseLive) {
    GameObject& first = scene().createObject("First");
    first.addComponent<AudioListener>();
    first.transform().setPosition({1.0f, 0.0f, 0.0f});
    GameObject& second = scene().createObject("Second");
    second.addComponent<AudioListener>();
    second.transform().setPosition({2.0f, 0.0f, 0.0f});

    first.setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(device->listener().position.x, 2.0f);
    first.setActive(true);  // live again after the second, still made first
    frames(1);
    EXPECT_FLOAT_EQ(device->listener().position.x, 1.0f);
}

}  // namespace
}  // namespace ss::testing
