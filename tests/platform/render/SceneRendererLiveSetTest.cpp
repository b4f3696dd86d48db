/*
 * Checks that the cost of collecting a frame follows the live render components and not the number
 * of objects in the scene. One fixture surrounds a small car with scenery that shows nothing and
 * measures the work through the renderer's running count of visited parts. The other uses a device
 * whose frames are not inspected, where nothing is collected although the components keep
 * updating.
 */
#include "RenderFixture.h"

#include "platform/render/ParticleSystem.h"

namespace ss::testing {
namespace {

// What a track is mostly made of besides what it shows: markers, trigger volumes, switched-off
// and hidden parts.
class Marker final : public Behaviour<Marker> {};

class SceneRendererLiveSet : public RenderFixture {
protected:
    SceneRendererLiveSet() {
        engine.scenes().add(kEmpty, [](Scene&) {});
    }

    static constexpr const char* kEmpty = "Empty";

    // Of 100 props, 20 get a disabled renderer and 15 get a renderer on an object that is then
    // switched off; props 0, 35 and 70 get both. None of them may add to the visited count.
    void buildScenery(int objects) {
        for (int i = 0; i < objects; ++i) {
            GameObject& prop = scene().createObject("Prop " + std::to_string(i));
            prop.addComponent<Marker>();
            if (i % 5 == 0) prop.addComponent<MeshRenderer>(box).setEnabled(false);
            if (i % 7 == 0) {
                prop.addComponent<MeshRenderer>(box);
                prop.setActive(false);
            }
        }
    }

    // One car: its body, a wheel, and the chase camera.
    void buildCar() {
        GameObject& car = meshObject("Car", makeMaterial({1.0f, 0.0f, 0.0f, 1.0f}));
        meshObject("Wheel", makeMaterial({0.2f, 0.2f, 0.2f, 1.0f}), {1.0f, 0.0f, 0.0f}, &car.transform());
        cameraObject("Chase Camera", {0.0f, 2.0f, -6.0f}).transform().setParent(&car.transform());
    }

    // The counter runs on from frame to frame, so the difference isolates the frames run here.
    std::uint64_t visitedOver(int frameCount) {
        const std::uint64_t before = renderer.parts().visited();
        frames(frameCount);
        return renderer.parts().visited() - before;
    }
};

TEST_F(SceneRendererLiveSet, AFrameCollectsTheLiveRenderComponentsWhateverTheSceneryAround) {
    std::vector<std::uint64_t> visited;
    for (int scenery : {100, 10000}) {
        buildScenery(scenery);
        buildCar();
        visited.push_back(visitedOver(10));
        EXPECT_EQ(renderer.frame().draws.size(), 2u);
        // Leaving the scene empties the set, so the second round counts nothing of the first car.
        engine.loadScene(kEmpty);
        frames(1);
        EXPECT_TRUE(renderer.parts().empty()) << "the scene ended";
    }
    // Three live components over ten frames give 30 visits, with 100 props as with 10000.
    EXPECT_EQ(visited[0], 10u * 3u) << "body, wheel and camera, ten frames";
    EXPECT_EQ(visited[1], visited[0]);
}

TEST_F(SceneRendererLiveSet, WhatIsDestroyedThisFrameIsNoLongerDrawn) {
    GameObject& car = meshObject("Car", makeMaterial({1.0f, 0.0f, 0.0f, 1.0f}));
    meshObject("Wheel", makeMaterial({0.2f, 0.2f, 0.2f, 1.0f}), {}, &car.transform());
    GameObject& cone = meshObject("Cone", makeMaterial({1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(drawFrame().draws.size(), 3u);
    // Destroying the car has to take its child wheel along, while the cone loses only its renderer
    // and stays in the scene. All three draws are gone in the very next frame.
    engine.destroy(car);
    engine.destroy(*cone.getComponent<MeshRenderer>());
    EXPECT_TRUE(drawFrame().draws.empty());
}

// The headless device: nobody sees its frames.
class UnseenFrames : public EngineFixture {
protected:
    UnseenFrames() { engine.addSystem(renderer); }

    // Left at the default frame mode, unlike the device of RenderFixture, which asks for inspected
    // frames.
    NullRenderDevice device{log};
    SceneRenderer renderer{device};
};

TEST_F(UnseenFrames, NoSceneIsCollectedForThemWhileEveryComponentRunsItsLogic) {
    const std::shared_ptr<Mesh> box = device.createMesh(MeshBuilder::box({1.0f, 1.0f, 1.0f}));
    for (int i = 0; i < 10000; ++i) scene().createObject("Prop").addComponent<MeshRenderer>(box);
    scene().createObject("Main Camera").addComponent<Camera>();
    ParticleSystem* smoke = nullptr;
    {
        // The scope holds back waking until the emitter has its rate and lifetime.
        Scene::BuildScope build(scene());
        smoke = &scene().createObject("Smoke").addComponent<ParticleSystem>();
        smoke->emissionRate = 60.0f;
        smoke->startLifetime = 2.0f;
    }
    frames(30);
    // 10000 renderers, the camera and the particle system are registered, yet none is visited.
    EXPECT_EQ(renderer.parts().size(), 10002u);
    EXPECT_EQ(renderer.parts().visited(), 0u);
    EXPECT_TRUE(renderer.frame().draws.empty());
    EXPECT_TRUE(renderer.frame().cameras.empty());
    EXPECT_EQ(device.lastFrame().frameNumber, 30u) << "the device still gets its frame, empty";
    // Thirty frames of 1/60 s at 60 particles a second make about 30, and none reaches its 2 s
    // lifetime; the bound leaves slack for rounding.
    EXPECT_GT(smoke->particleCount(), 20u) << "the particles still move";
}

}  // namespace
}  // namespace ss::testing
