/*
 * Checks what the scene renderer gathers into a frame: meshes, particles, trails, light and
 * environment, radial blur and overlay quads. Most tests build a scene, draw it, compare the frame
 * with what was built, then switch parts off and draw again to see them disappear. Materials are
 * compared by address, which ties a draw to the object it came from. Further tests cover
 * screenshots, quality levels and the promise that a steady scene allocates nothing per frame.
 */
#include "RenderFixture.h"

#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RadialBlurEffect.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/TrailRenderer.h"
#include "support/AllocationCounter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>

namespace ss::testing {
namespace {

class SceneRendererTest : public RenderFixture {
protected:
    // Emission is stopped before the burst, so the frame holds exactly the requested number and
    // none that the emitter would add over time.
    ParticleSystem& smoke(std::string name, int particles) {
        GameObject& object = scene().createObject(std::move(name));
        auto& system = object.addComponent<ParticleSystem>();
        system.stop();
        system.emit(particles);
        return system;
    }

    TrailRenderer& trail(std::string name) {
        GameObject& object = scene().createObject(std::move(name));
        auto& made = object.addComponent<TrailRenderer>();
        made.setSharedMaterial(makeMaterial({0.0f, 0.0f, 0.0f, 0.7f}));
        // Two points are the fewest that span a segment, so the trail has something to show
        // without having to move.
        made.addPoint({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.3f, 1.0f);
        made.addPoint({0.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, 0.3f, 1.0f);
        return made;
    }

    std::shared_ptr<Material> paint = makeMaterial({1.0f, 0.0f, 0.0f, 1.0f});
    std::shared_ptr<Material> rim = makeMaterial({0.5f, 0.5f, 0.5f, 1.0f});
    // Given only to objects that must not show, so one that slipped through would appear as an
    // extra draw.
    std::shared_ptr<Material> unseen = makeMaterial({0.0f, 1.0f, 0.0f, 1.0f});
};

TEST_F(SceneRendererTest, TheFrameHoldsWhatTheActiveSceneShowsAndNothingOfInactiveObjects) {
    cameraObject("Main Camera", {0.0f, 2.0f, -10.0f});
    GameObject& car = meshObject("Car", paint, {10.0f, 0.0f, 0.0f});
    meshObject("Wheel", rim, {11.0f, 0.0f, 0.0f}, &car.transform());
    GameObject& hidden = meshObject("Hidden part", unseen, {}, &car.transform());
    // This object stays active itself and is hidden only through its parent.
    meshObject("Under the hidden part", unseen, {}, &hidden.transform());
    hidden.setActive(false);
    // Here the object is active and only the component is off, the third way of being hidden.
    meshObject("Switched off", unseen).getComponent<MeshRenderer>()->setEnabled(false);
    smoke("Smoke", 3);
    smoke("Hidden smoke", 4).gameObject().setActive(false);
    trail("Skid Trail");
    trail("Hidden trail").gameObject().setActive(false);

    const RenderFrame& frame = drawFrame();
    EXPECT_EQ(frame.cameras.size(), 1u);
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_EQ(frame.draws[0].material, paint.get());
    EXPECT_EQ(frame.draws[0].mesh, box.get());
    EXPECT_EQ(frame.draws[0].world, glm::translate(Mat4(1.0f), Vec3(10.0f, 0.0f, 0.0f)));
    EXPECT_EQ(frame.draws[1].material, rim.get());
    // The fixture sets a world position after parenting, so the wheel stands at x = 11 and not at
    // 10 + 11 = 21.
    EXPECT_EQ(frame.draws[1].world, glm::translate(Mat4(1.0f), Vec3(11.0f, 0.0f, 0.0f)));
    ASSERT_EQ(frame.particles.size(), 1u);
    EXPECT_EQ(frame.particles[0].particles.size(), 3u);
    EXPECT_EQ(frame.strips.size(), 1u);
    // The device's own counts show that the collected frame was also handed on to it.
    EXPECT_EQ(device.lastFrame().drawItems, 2u);
    EXPECT_EQ(device.lastFrame().particles, 3u);

    // Switching off the root has to hide the wheel too, although the wheel's own state is
    // untouched.
    car.setActive(false);
    EXPECT_TRUE(drawFrame().draws.empty());
}

TEST_F(SceneRendererTest, TheFirstLightIsTheSunAndTheFirstEnvironmentSetsAmbientFogAndSky) {
    // The frame carries a sun even without a light, and its zero intensity is what marks it as
    // absent.
    EXPECT_FLOAT_EQ(drawFrame().environment.sun.intensity, 0.0f) << "no light, no sun";
    EXPECT_FALSE(renderer.frame().environment.sun.castShadows);

    GameObject& sunObject = scene().createObject("Sun");
    sunObject.transform().setRotation(math::euler(50.0f, 30.0f, 0.0f));
    auto& sun = sunObject.addComponent<Light>();
    sun.colour = {1.0f, 0.9f, 0.8f};
    sun.intensity = 1.2f;
    sun.shadows = false;
    // The intensity of 9 tells this light from the first: it must not show while the first is on,
    // and it takes over once that one is disabled.
    scene().createObject("Second light").addComponent<Light>().intensity = 9.0f;
    auto& environment = scene().createObject("Environment").addComponent<RenderEnvironment>();
    environment.fog.colour = {0.3f, 0.3f, 0.4f};
    environment.fog.mode = FogMode::Exponential;
    environment.ambient.skyColour = {0.1f, 0.2f, 0.3f};
    environment.sky.sunDiscSize = 0.0f;

    const SceneEnvironment& seen = drawFrame().environment;
    // Compared by distance, since computing a direction from a rotation leaves rounding errors.
    EXPECT_NEAR(glm::distance(seen.sun.direction, sunObject.transform().forward()), 0.0f, 1e-5f);
    EXPECT_EQ(seen.sun.colour, glm::vec3(1.0f, 0.9f, 0.8f));
    EXPECT_FLOAT_EQ(seen.sun.intensity, 1.2f);
    EXPECT_FALSE(seen.sun.castShadows);
    EXPECT_EQ(seen.fog.mode, FogMode::Exponential);
    EXPECT_EQ(seen.fog.colour, glm::vec3(0.3f, 0.3f, 0.4f));
    EXPECT_EQ(seen.ambient.skyColour, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(seen.sky.sunDiscSize, 0.0f);

    sun.setEnabled(false);
    EXPECT_FLOAT_EQ(drawFrame().environment.sun.intensity, 9.0f);
    environment.gameObject().setActive(false);
    // Comparing with a default-constructed Fog keeps the test valid if the default mode changes.
    EXPECT_EQ(drawFrame().environment.fog.mode, Fog{}.mode) << "back to the defaults";
}

TEST_F(SceneRendererTest, TheRadialBlurShowsWhileItsComponentAndItsCameraAreOn) {
    Camera& camera = cameraObject("Main Camera");
    auto& blur = camera.gameObject().addComponent<RadialBlurEffect>();
    blur.strength = 0.6f;
    blur.centre = {0.5f, 0.4f};
    // The blur is set up while off, so the next frame shows that its values alone do not turn it
    // on.
    blur.setEnabled(false);
    EXPECT_FALSE(drawFrame().radialBlur.enabled);

    blur.setEnabled(true);
    const RadialBlur& shown = drawFrame().radialBlur;
    EXPECT_TRUE(shown.enabled);
    EXPECT_FLOAT_EQ(shown.strength, 0.6f);
    EXPECT_EQ(shown.centre, glm::vec2(0.5f, 0.4f));

    camera.setEnabled(false);
    EXPECT_FALSE(drawFrame().radialBlur.enabled);
    camera.setEnabled(true);
    camera.gameObject().setActive(false);
    EXPECT_FALSE(drawFrame().radialBlur.enabled);
    // The first camera's object is inactive by now, so this blur is the only active one, and
    // without a camera on its object it must have no effect.
    scene().createObject("Blur without camera").addComponent<RadialBlurEffect>();
    EXPECT_FALSE(drawFrame().radialBlur.enabled);
}

// Appends `count` quads; with a journal, notes when it ran and what the frame held then.
class CountingOverlay : public OverlayProducer {
public:
    // A null journal turns the notes off, so no strings are built while allocations are being
    // counted. The journal and the renderer are not owned and have to outlive the overlay.
    CountingOverlay(std::vector<std::string>* calls, std::string name, int count, const SceneRenderer& renderer)
        : calls_(calls), name_(std::move(name)), count_(count), renderer_(renderer) {}

    // Reading the renderer's frame from inside the call proves the order: with one car collected
    // beforehand the note reads "canvas draws:1 width:1280". Quads are appended to the shared
    // list, so those of earlier producers stay.
    void appendOverlay(Engine&, const glm::ivec2& screenSize, std::vector<OverlayQuad>& overlay) override {
        if (calls_) {
            calls_->push_back(name_ + " draws:" + std::to_string(renderer_.frame().draws.size()) +
                              " width:" + std::to_string(screenSize.x));
        }
        for (int i = 0; i < count_; ++i) overlay.push_back({});
    }

private:
    std::vector<std::string>* calls_;
    std::string name_;
    int count_;
    const SceneRenderer& renderer_;
};

TEST_F(SceneRendererTest, OverlayProducersRunInOrderAfterTheSceneIsCollected) {
    meshObject("Car", paint);
    std::vector<std::string> calls;
    CountingOverlay canvas(&calls, "canvas", 2, renderer);
    CountingOverlay fade(&calls, "fade", 1, renderer);
    renderer.addOverlayProducer(canvas);
    renderer.addOverlayProducer(fade);
    // Adding a producer again has no effect: canvas runs once, and the total is 2 + 1 = 3 quads,
    // not 5.
    renderer.addOverlayProducer(canvas);

    drawFrame();
    EXPECT_THAT(calls, ::testing::ElementsAre("canvas draws:1 width:1280", "fade draws:1 width:1280"));
    EXPECT_EQ(device.lastFrame().overlayQuads, 3u);

    // One removal is enough despite the two additions, which leaves only the single quad of fade.
    renderer.removeOverlayProducer(canvas);
    drawFrame();
    EXPECT_EQ(device.lastFrame().overlayQuads, 1u);
}

TEST_F(SceneRendererTest, AScreenshotOfAHeadlessRunFailsSayingWhy) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "render-test-shot.png";
    // A file left by an earlier run would make the final check fail for the wrong reason.
    std::filesystem::remove(file);
    drawFrame();
    const ScreenshotResult result = renderer.screenshot(file);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.error, ::testing::HasSubstr("headless"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SceneRendererTest, QualityLevelsAreTheDevicesOwn) {
    // A superset match lets the device offer further levels.
    EXPECT_THAT(renderer.quality().names(), ::testing::IsSupersetOf({"Low", "Medium", "High", "Ultra"}));
    // Set through the renderer and read back from the device, which shows that both use the same
    // levels. Indices start at zero, so 2 is the third, "High".
    renderer.quality().set(2, false);
    EXPECT_EQ(device.quality().index(), 2);
    EXPECT_EQ(device.quality().name(), "High");
}

// Steadiness is judged in two ways: by counting allocations where the build supports it, and by
// comparing list capacities in every build.
TEST_F(SceneRendererTest, ASteadySceneAllocatesNothingPerFrame) {
    cameraObject("Main Camera", {0.0f, 2.0f, -10.0f}).gameObject().addComponent<RadialBlurEffect>();
    scene().createObject("Sun").addComponent<Light>();
    scene().createObject("Environment").addComponent<RenderEnvironment>();
    for (int i = 0; i < 20; ++i) meshObject("Prop " + std::to_string(i), i % 2 ? paint : rim, {i * 2.0f, 0.0f, 0.0f});
    // 120 particles a second living 0.5 s settle at about 60, below the cap of 100.
    ParticleSystem* exhaust = &configured<ParticleSystem>("Exhaust", [](ParticleSystem& system) {
        system.emissionRate = 120.0f;
        system.startLifetime = 0.5f;
        system.maxParticles = 100;
    });
    TrailRenderer& skid = trail("Skid Trail");
    CountingOverlay hud(nullptr, "hud", 10, renderer);
    renderer.addOverlayProducer(hud);

    const auto steadyFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Moving the trail in both the warm-up and the measured frames keeps both under the
            // same load.
            skid.transform().translate({0.0f, 0.0f, 0.5f}, Space::World);
            frames(1);
        }
    };
    // 600 frames are 10 s, or twenty particle lifetimes.
    steadyFrames(600);  // the trail reaches its cap, the particles their steady count
    const RenderFrame& frame = renderer.frame();
    // A vector that outgrows its storage gets a larger capacity, so equal values before and after
    // show that these lists did not grow.
    const std::size_t capacities[] = {frame.cameras.capacity(),        frame.draws.capacity(),
                                      frame.particles.capacity(),      frame.strips.capacity(),
                                      frame.overlay.capacity(),        exhaust->billboards().capacity(),
                                      skid.strip().points().capacity()};
    if (test::AllocationCounter::available()) {
        const test::AllocationCounter counter;
        steadyFrames(60);
        EXPECT_EQ(counter.count(), 0u);
    } else {
        steadyFrames(60);  // sanitizer builds: the capacities below still show a steady frame
    }
    // Same order as the first list, since the two are compared element by element.
    const std::size_t after[] = {frame.cameras.capacity(),        frame.draws.capacity(),
                                 frame.particles.capacity(),      frame.strips.capacity(),
                                 frame.overlay.capacity(),        exhaust->billboards().capacity(),
                                 skid.strip().points().capacity()};
    EXPECT_THAT(after, ::testing::ElementsAreArray(capacities));
    EXPECT_EQ(frame.draws.size(), 20u);
    // Proves that the exhaust was really emitting, so the steady result does not come from an idle
    // system.
    EXPECT_GT(exhaust->particleCount(), 40u);
}

}  // namespace
}  // namespace ss::testing
