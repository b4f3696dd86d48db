// Draws real frames through OpenGL under an X display (a private Xvfb when none is set).

#include "support/AllocationCounter.h"
#include "support/PngFile.h"
#include "support/XvfbDisplay.h"

#include "platform/video/GlRenderDevice.h"
#include "platform/video/ImageBuilder.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <tuple>

namespace ss {
namespace {

constexpr glm::ivec2 kWindowSize{320, 180};

// Gives each test a hidden window and a device of its own on one shared display. A test usually
// calls buildScene(), adjusts frame_ or the quality level, and compares the pictures that
// renderAndCapture() returns. Since frame_ stays between renders, two pictures differ only by what
// the test changed in between.
class GlRenderDeviceTest : public ::testing::Test {
protected:
    // The variable is set before any GL context exists, and the last argument of 0 keeps a value
    // that the environment already has.
    static void SetUpTestSuite() {
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        display_ = new test::XvfbDisplay();
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        // The skip returns from SetUp() and the test body does not run, so no test has to cope
        // with a null device_. TearDown() still runs, and resetting the empty pointers does
        // nothing.
        if (!display_->available()) GTEST_SKIP() << display_->error();
        log_.setLevel(Log::Level::Warning);
        open(false);
    }

    // A budget no frame here comes near, so the render scale holds whatever the machine's load.
    static DynamicResolution::Tuning steadyResolution() {
        DynamicResolution::Tuning tuning;
        tuning.budgetMs = 1e9;
        return tuning;
    }
    // A budget every frame misses, decided on each frame: the scale falls as far as allowed at once.
    static DynamicResolution::Tuning overBudgetResolution() {
        DynamicResolution::Tuning tuning;
        tuning.budgetMs = 1e-9;
        tuning.framesPerDecision = 1;
        return tuning;
    }

    // Replaces the window and device, here also to switch to OpenGL ES or to another tuning.
    // Meshes and textures come from the device that created them, so a test calls buildScene()
    // after this and not before.
    void open(bool openGlEs, DynamicResolution::Tuning resolution = steadyResolution()) {
        // The device was built on the window, so it goes first, both here and in TearDown().
        device_.reset();
        window_.reset();
        WindowConfig config;
        config.size = kWindowSize;
        config.visible = false;
        config.vsync = false;
        config.openGlEs = openGlEs;
        window_ = std::make_unique<Window>(config, log_);
        device_ = std::make_unique<GlRenderDevice>(*window_, log_, resolution);
    }
    void TearDown() override {
        device_.reset();
        window_.reset();
    }

    // A red box standing on a grey plane under the default sky and sun, seen from above and behind.
    void buildScene() {
        boxMesh_ = device_->createMesh(MeshBuilder::box({1.0f, 1.0f, 1.0f}));
        groundMesh_ = device_->createMesh(MeshBuilder::plane({40.0f, 40.0f}));
        boxMaterial_ = std::make_shared<Material>();
        boxMaterial_->colour = {0.85f, 0.1f, 0.08f, 1.0f};
        groundMaterial_ = std::make_shared<Material>();
        groundMaterial_->colour = {0.55f, 0.55f, 0.52f, 1.0f};
        groundMaterial_->texture =
            device_->createTexture(ImageBuilder::checker(64, 64, 8, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}));
        groundMaterial_->textureScale = {8.0f, 8.0f};

        frame_.clear();
        CameraView camera;
        camera.position = {0.0f, 3.0f, -6.0f};
        // The direction is the box's centre (0, 0.5, 0) minus the camera position, which puts the
        // box in the middle of the picture. Tests that read the middle pixel rely on this.
        camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, -2.5f, 6.0f)), glm::vec3(0, 1, 0));
        frame_.cameras.push_back(camera);
        // Draw items hold plain pointers; the shared pointers in the fixture keep the meshes and
        // materials alive. The lift of 0.5 stands the box, one unit tall, on the ground at y = 0.
        frame_.draws.push_back({boxMesh_.get(), boxMaterial_.get(), glm::translate(glm::mat4(1.0f), {0, 0.5f, 0})});
        frame_.draws.push_back({groundMesh_.get(), groundMaterial_.get(), glm::mat4(1.0f)});
    }

    Image renderAndCapture() {
        device_->render(frame_);
        Image image;
        const ScreenshotResult result = device_->captureFrame(image);
        // EXPECT is used because ASSERT cannot return from a function that has a result. After a
        // failed capture the test carries on with whatever the image holds.
        EXPECT_TRUE(result.ok) << result.error;
        return image;
    }

    static std::size_t distinctColours(const Image& image) {
        std::set<std::tuple<int, int, int>> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const glm::u8vec4 p = image.pixel(x, y);
                // Dividing by 8 leaves 32 steps per channel, so tiny differences do not pass as
                // new colours: 200 and 207 both become 25.
                colours.insert({p.r / 8, p.g / 8, p.b / 8});
            }
        }
        return colours.size();
    }

    static OverlayQuad quad(glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
        OverlayQuad made;
        made.position = position;
        made.size = size;
        made.colour = colour;
        return made;
    }

    // A plain sum from 0 to 765 without weights, which is the scale that the brightness thresholds
    // in these tests are on.
    static int luminance(const glm::u8vec4& p) { return p.r + p.g + p.b; }

    // Pixels at least `by` darker in `image` than in `reference` (summed over red, green and blue).
    static std::size_t darkerPixels(const Image& reference, const Image& image, int by) {
        std::size_t count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // With `by` at 60 and a reference of 300, a pixel counts from 240 down. Both
                // images must have the same size, as one pair of coordinates reads them both.
                count += luminance(image.pixel(x, y)) + by <= luminance(reference.pixel(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    Log log_;
    static test::XvfbDisplay* display_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderDevice> device_;
    std::shared_ptr<Mesh> boxMesh_, groundMesh_;
    std::shared_ptr<Material> boxMaterial_, groundMaterial_;
    RenderFrame frame_;
};

test::XvfbDisplay* GlRenderDeviceTest::display_ = nullptr;

TEST_F(GlRenderDeviceTest, LitBoxOnPlaneUnderSkyGivesAVariedScreenshot) {
    buildScene();
    device_->quality().set(1, true);
    const Image image = renderAndCapture();
    ASSERT_EQ(image.width(), window_->drawableSize().x);
    ASSERT_EQ(image.height(), window_->drawableSize().y);

    EXPECT_GE(distinctColours(image), 20u) << "the frame looks flat";
    // Row 0 of an image is its top, so this reads just below the upper border.
    const glm::u8vec4 sky = image.pixel(image.width() / 2, 2);
    EXPECT_GT(sky.b, sky.r) << "the top of the frame should show blue sky";
    const glm::u8vec4 box = image.pixel(image.width() / 2, image.height() / 2);
    // The margin of 60 rules out grey ground or sky, whose red is not that far above their green.
    EXPECT_GT(box.r, box.g + 60) << "the box in the middle should be red";

    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "slipstream_video_shot.png";
    const ScreenshotResult written = device_->screenshot(file);
    ASSERT_TRUE(written.ok) << written.error;
    // Reading the file back checks that the picture was really encoded and written, beyond what
    // the result of screenshot() claims.
    const test::PngFile loaded = test::PngFile::read(file);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(loaded.width, image.width());
    EXPECT_EQ(loaded.height, image.height());
    EXPECT_EQ(loaded.rgba[0], image.pixels()[0]);
    std::filesystem::remove(file);
}

// What a phone gets: the same shaders and passes on OpenGL ES 3.0, with shadows, blur and overlay.
TEST_F(GlRenderDeviceTest, DrawsTheSameSceneOnOpenGlEs) {
    // Swaps the desktop device that SetUp() opened for one on OpenGL ES, before the scene's
    // resources are created.
    open(true);
    buildScene();
    device_->quality().set(3, true);
    frame_.radialBlur.enabled = true;
    frame_.overlay = {quad({4, 4}, {20, 20}, {0, 1, 0, 1})};
    const Image image = renderAndCapture();
    EXPECT_GE(distinctColours(image), 20u);
    EXPECT_GT(device_->lastFrame().shadowCasters, 0u);
    // The quad spans 4 to 24 on both axes. Exact green here means that neither the blur nor the
    // scene's lighting reached the overlay.
    EXPECT_EQ(image.pixel(10, 10), glm::u8vec4(0, 255, 0, 255));
}

// A material without a texture is drawn by a program that skips the lookup; it must look as it
// would with a white texture, next to textured ones (the two programs switch within a pass), on
// the cheap lighting and the full, with shadows and without.
TEST_F(GlRenderDeviceTest, AnUntexturedMaterialLooksAsIfItsTextureWereWhite) {
    buildScene();
    frame_.environment.sun.direction = {0.0f, -0.6f, -0.8f};
    // Both colours of the checker are white, so sampling it must give the same as no texture at
    // all.
    const auto white = device_->createTexture(ImageBuilder::checker(4, 4, 2, {1, 1, 1, 1}, {1, 1, 1, 1}));
    for (const int quality : {0, 1, 3}) {
        device_->quality().set(quality, true);
        // Only the box loses its texture while the ground keeps its own, so this frame needs both
        // programs in one pass.
        boxMaterial_->texture = nullptr;
        const Image plain = renderAndCapture();
        boxMaterial_->texture = white;
        const Image textured = renderAndCapture();
        int largest = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const glm::ivec4 difference =
                    glm::abs(glm::ivec4(plain.pixel(x, y)) - glm::ivec4(textured.pixel(x, y)));
                largest = std::max({largest, difference.r, difference.g, difference.b});
            }
        }
        // One step out of 255 per channel is allowed for rounding between the two programs.
        EXPECT_LE(largest, 1) << "quality " << quality;
        // Guards against a false match, since two blank pictures would also be equal.
        EXPECT_GT(distinctColours(plain), 20u) << "quality " << quality;
    }
}

TEST_F(GlRenderDeviceTest, ShadowsDarkenTheGroundFromMediumQualityUp) {
    buildScene();
    frame_.environment.sun.direction = {0.0f, -0.6f, -0.8f};  // low sun ahead: the box's shadow falls towards us
    // Draws the scene at one level with the sun's shadows on or off. Comparing two pictures of the
    // same level leaves the shadow as the only difference, whatever else the levels change.
    const auto renderWith = [&](int quality, bool sunCastsShadows) {
        device_->quality().set(quality, true);
        frame_.environment.sun.castShadows = sunCastsShadows;
        return renderAndCapture();
    };
    const Image mediumUnshadowed = renderWith(1, false);
    const Image medium = renderWith(1, true);
    // lastFrame() describes the latest render, so it has to be read before the next renderWith()
    // call.
    EXPECT_GT(device_->lastFrame().shadowCasters, 0u);
    const std::size_t pixels = static_cast<std::size_t>(medium.width() * medium.height());
    // At 320 by 180 pixels the shadow has to darken more than 288 of them.
    EXPECT_GT(darkerPixels(mediumUnshadowed, medium, 60), pixels / 200) << "no shadow on the ground";

    const Image lowUnshadowed = renderWith(0, false);
    const Image low = renderWith(0, true);
    EXPECT_EQ(device_->lastFrame().shadowCasters, 0u);
    EXPECT_EQ(darkerPixels(lowUnshadowed, low, 60), 0u) << "Low draws no shadows";
}

TEST_F(GlRenderDeviceTest, EveryShadowFilterDarkensTheGroundWithoutDarkeningLitFaces) {
    buildScene();
    frame_.environment.sun.direction = {0.0f, -0.6f, -0.8f};
    const int taps[] = {1, 4, 9};
    std::vector<QualityLevel> levels;
    // The levels differ only in their tap count. Multisampling is 0 and the least render scale is
    // 1, so edges and resolution stay the same between the pictures.
    for (const int tapCount : taps) levels.push_back({"Shadowed", 1024, 60.0f, 1.0f, 0, tapCount, false, 1.0f});
    device_->quality() = QualitySettings(levels);
    frame_.environment.sun.castShadows = false;
    // One reference serves all three levels, because without shadows the tap count has nothing to
    // act on.
    const Image unshadowed = renderAndCapture();
    frame_.environment.sun.castShadows = true;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        SCOPED_TRACE(taps[i]);
        device_->quality().set(i, true);
        const Image shadowed = renderAndCapture();
        const std::size_t pixels = static_cast<std::size_t>(shadowed.width() * shadowed.height());
        const std::size_t darker = darkerPixels(unshadowed, shadowed, 60);
        EXPECT_GT(darker, pixels / 200) << "no shadow on the ground";
        // The box's shadow covers far less than a quarter of the view: more means lit surfaces
        // shadow themselves.
        EXPECT_LT(darker, pixels / 4);
    }
}

TEST_F(GlRenderDeviceTest, AShadowsOnlyStandInThrowsTheShadowButIsNeverSeen) {
    buildScene();
    frame_.environment.sun.direction = {0.0f, -0.6f, -0.8f};
    device_->quality().set(1, true);
    const Image withBox = renderAndCapture();
    frame_.draws.front().castShadows = false;
    const Image shadowless = renderAndCapture();
    // A copy of the box's item with the same mesh and place, taken after castShadows was turned
    // off, which is why the flag is set again.
    DrawItem standIn = frame_.draws.front();
    standIn.castShadows = true;
    standIn.shadowsOnly = true;
    standIn.material = groundMaterial_.get();  // would show as grey if it were drawn
    frame_.draws.push_back(standIn);
    const Image withStandIn = renderAndCapture();

    const std::size_t pixels = static_cast<std::size_t>(withBox.width() * withBox.height());
    EXPECT_GT(darkerPixels(shadowless, withBox, 60), pixels / 200) << "the box casts";
    EXPECT_EQ(darkerPixels(shadowless, withStandIn, 60), darkerPixels(shadowless, withBox, 60));
    // This is the centre of the face turned to the camera, at z = -0.5. Projecting it finds the
    // pixel whatever the drawable size is.
    const glm::vec3 boxFace = frame_.cameras.front().worldToScreen({0.0f, 0.5f, -0.5f}, window_->drawableSize());
    EXPECT_EQ(withStandIn.pixel(int(boxFace.x), int(boxFace.y)), withBox.pixel(int(boxFace.x), int(boxFace.y)))
        << "the stand-in is drawn over the box";
}

// A shiny ball lit from behind the camera: "High" shows the sun's highlight on it, the cheaper
// levels light it evenly.
TEST_F(GlRenderDeviceTest, SunHighlightsShowFromHighQualityUp) {
    buildScene();
    frame_.environment.sun.direction = glm::normalize(glm::vec3(0.0f, -0.4f, 1.0f));
    const auto ball = device_->createMesh(MeshBuilder::sphere(1.0f, 16, 32));
    Material shiny;
    shiny.colour = {0.2f, 0.2f, 0.6f, 1.0f};
    shiny.smoothness = 0.9f;
    shiny.specular = 0.8f;
    // Replaces the scene with the ball alone. The item points at two locals, which stay alive
    // through both renders below.
    frame_.draws = {{ball.get(), &shiny, glm::translate(glm::mat4(1.0f), {0, 1.0f, 0})}};
    // Scans the whole picture, sky included. The highlight therefore has to outshine everything
    // that Medium shows, not just the rest of the ball.
    const auto brightest = [](const Image& image) {
        int best = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) best = std::max(best, luminance(image.pixel(x, y)));
        }
        return best;
    };
    device_->quality().set(1, true);
    const int medium = brightest(renderAndCapture());
    device_->quality().set(2, true);
    const int high = brightest(renderAndCapture());
    EXPECT_GT(high, medium + 80) << "High " << high << ", Medium " << medium;
}

TEST_F(GlRenderDeviceTest, OverlayQuadsAndGlyphsAreDrawnOverTheScene) {
    buildScene();
    Image coverage(8, 8, TextureFormat::Alpha8);  // left half covered, like a glyph
    for (int y = 0; y < 8; ++y) {
        // Only columns 0 to 3 are filled; the others must stay at zero coverage for the uncovered
        // half to show the scene.
        for (int x = 0; x < 4; ++x) coverage.setPixel(x, y, glm::u8vec4(255));
    }
    const auto atlas = device_->createTexture(coverage, {false, false, false});
    const OverlayQuad panel = quad({10, 10}, {40, 40}, {0, 1, 0, 1});
    OverlayQuad glyph = quad({100, 10}, {80, 40}, {1, 1, 0, 1});
    glyph.texture = atlas.get();
    frame_.overlay = {glyph, panel};
    const Image withOverlay = renderAndCapture();
    frame_.overlay.clear();
    const Image sceneOnly = renderAndCapture();

    EXPECT_EQ(withOverlay.pixel(30, 30), glm::u8vec4(0, 255, 0, 255));
    // The glyph is 80 wide from x = 100, so its covered half ends at 140. That puts 120 well
    // inside it and 170 well outside, clear of any filtering at the border.
    EXPECT_EQ(withOverlay.pixel(120, 30), glm::u8vec4(255, 255, 0, 255)) << "covered half of the glyph";
    EXPECT_EQ(withOverlay.pixel(170, 30), sceneOnly.pixel(170, 30)) << "uncovered half shows the scene";
    // These numbers belong to the second render, whose overlay was empty.
    EXPECT_EQ(device_->lastFrame().overlayBatches, 0u);
}

TEST_F(GlRenderDeviceTest, RadialBlurSoftensTheSceneButNotTheOverlay) {
    buildScene();
    device_->quality().set(1, true);  // multisampled, so the blur reads a resolved copy
    frame_.overlay = {quad({5, 150}, {20, 20}, {1, 0, 1, 1})};
    const Image sharp = renderAndCapture();
    frame_.radialBlur.enabled = true;
    frame_.radialBlur.strength = 1.0f;
    const Image blurred = renderAndCapture();

    // The quad covers 5 to 25 across and 150 to 170 down, so this is its middle. It must keep its
    // exact colour with the blur at full strength.
    EXPECT_EQ(blurred.pixel(15, 160), glm::u8vec4(255, 0, 255, 255));
    std::size_t changed = 0;
    for (int y = 0; y < sharp.height(); ++y) {
        for (int x = 0; x < sharp.width(); ++x) changed += sharp.pixel(x, y) != blurred.pixel(x, y) ? 1 : 0;
    }
    // A tenth of the picture has to change, which shows that the blur really ran.
    EXPECT_GT(changed, static_cast<std::size_t>(sharp.width() * sharp.height() / 10));
    // The centre of the blur stays put.
    const glm::u8vec4 centreSharp = sharp.pixel(sharp.width() / 2, sharp.height() / 2);
    const glm::u8vec4 centreBlurred = blurred.pixel(sharp.width() / 2, sharp.height() / 2);
    EXPECT_NEAR(luminance(centreSharp), luminance(centreBlurred), 12);
}

// Every frame over a vanishing budget: a level that allows it draws the scene at half the width
// and height, scaled up under an overlay that stays pixel-sharp, through each way the scene
// reaches the overlay.
TEST_F(GlRenderDeviceTest, SlowFramesDrawTheSceneAtFewerPixelsUnderASharpOverlay) {
    struct Case {
        const char* name;
        int antiAliasing;
        bool blur;
    };
    const Case cases[] = {
        {"plain", 0, false}, {"multisampled", 4, false}, {"blurred", 0, true}, {"multisampled and blurred", 4, true}};
    const glm::u8vec4 green{0, 255, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each case, so neither the scale nor any target left by the case before
        // can carry over.
        open(false, overBudgetResolution());
        buildScene();
        // The two levels differ only in the least render scale. At 1 the scale is held at full
        // size although every frame misses its budget; at 0.5 it may fall to half.
        const QualityLevel sharp{"Sharp", 1024, 60.0f, 1.0f, c.antiAliasing, 4, false, 1.0f};
        QualityLevel soft = sharp;
        soft.name = "Soft";
        soft.minRenderScale = 0.5f;
        device_->quality() = QualitySettings({sharp, soft});
        device_->quality().set(0, true);
        frame_.radialBlur.enabled = c.blur;
        frame_.radialBlur.strength = 0.5f;
        // A quad of a single pixel is the strictest test of sharpness: drawn at half scale and
        // enlarged it would spread to its neighbours, which are checked below.
        frame_.overlay = {quad({7, 9}, {1, 1}, {0, 1, 0, 1})};
        const Image full = renderAndCapture();
        EXPECT_EQ(device_->lastFrame().renderScale, 1.0f);

        device_->quality().set(1, true);
        Image reduced;
        // The scale may need some frames to come down, so up to eight are drawn. The loop ends
        // right after the first one at half scale, which leaves that very frame in `reduced`.
        for (int i = 0; i < 8 && device_->lastFrame().renderScale != 0.5f; ++i) reduced = renderAndCapture();
        ASSERT_EQ(device_->lastFrame().renderScale, 0.5f);
        ASSERT_EQ(glm::ivec2(reduced.width(), reduced.height()), kWindowSize);
        EXPECT_EQ(reduced.pixel(7, 9), green);
        EXPECT_NE(reduced.pixel(8, 9), green);
        EXPECT_NE(reduced.pixel(7, 10), green);
        // The same picture with less detail: close on average, not the same pixels.
        long difference = 0;
        std::size_t differing = 0;
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                difference += std::abs(luminance(full.pixel(x, y)) - luminance(reduced.pixel(x, y)));
                differing += full.pixel(x, y) != reduced.pixel(x, y) ? 1 : 0;
            }
        }
        // The average difference per pixel must be under 12 out of 765. It would be far larger if
        // the reduced scene were shifted or filled only part of the window.
        EXPECT_LT(difference / (full.width() * full.height()), 12);
        // Identical pictures would mean that the scene was not drawn at fewer pixels at all.
        EXPECT_GT(differing, 0u);

        device_->quality().set(0, true);
        // Going back to the level with a least scale of 1 has to take effect in the very next
        // frame.
        const Image restored = renderAndCapture();
        EXPECT_EQ(device_->lastFrame().renderScale, 1.0f);
        EXPECT_TRUE(std::equal(restored.pixels().begin(), restored.pixels().end(), full.pixels().begin()))
            << "back at full resolution the frame is as it was";
    }
}

// Frames that need a filter are composed straight into the window and composed again for a
// screenshot; both must give the same pixels as the window shows.
TEST_F(GlRenderDeviceTest, TheScreenshotIsWhatTheWindowShows) {
    struct Case {
        const char* name;
        int antiAliasing;
        bool blur;
        float minRenderScale;
    };
    const Case cases[] = {{"plain", 0, false, 1.0f},
                          {"blurred", 0, true, 1.0f},
                          {"multisampled", 4, false, 1.0f},
                          {"scaled", 0, false, 0.5f},
                          {"scaled, multisampled and blurred", 4, true, 0.5f}};
    for (const bool openGlEs : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (openGlEs ? " on OpenGL ES" : " on OpenGL"));
            open(openGlEs, overBudgetResolution());
            buildScene();
            device_->quality() =
                QualitySettings({{"Case", 1024, 60.0f, 1.0f, c.antiAliasing, 4, false, c.minRenderScale}});
            frame_.radialBlur.enabled = c.blur;
            frame_.radialBlur.strength = 0.5f;
            frame_.overlay = {quad({10, 10}, {60, 20}, {0.2f, 0.4f, 0.9f, 0.6f}),
                              quad({200, 120}, {30, 30}, {1, 1, 0, 1})};
            // Several frames let the scale fall to the level's minimum. The check after them makes
            // sure that the case really runs at the scale it is meant for.
            for (int i = 0; i < 4; ++i) device_->render(frame_);
            ASSERT_EQ(device_->lastFrame().renderScale, c.minRenderScale);

            Image window(kWindowSize.x, kWindowSize.y);
            // Framebuffer 0 is the window's own. It is read before captureFrame() composes the
            // picture again, so these pixels come from render() alone.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWindowSize.x, kWindowSize.y, GL_RGBA, GL_UNSIGNED_BYTE, window.pixels().data());
            Image screenshot;
            ASSERT_TRUE(device_->captureFrame(screenshot).ok);
            std::size_t differing = 0;
            for (int y = 0; y < kWindowSize.y; ++y) {
                for (int x = 0; x < kWindowSize.x; ++x) {
                    const glm::u8vec4 shown = window.pixel(x, kWindowSize.y - 1 - y);  // GL rows run bottom-up
                    const glm::u8vec4 taken = screenshot.pixel(x, y);
                    // Alpha is left out, because a window's framebuffer need not store it and then
                    // reads as opaque.
                    differing += glm::u8vec3(shown) != glm::u8vec3(taken) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0u);
            EXPECT_GT(distinctColours(screenshot), 20u) << "a real picture, not a cleared target";
        }
    }
}

TEST_F(GlRenderDeviceTest, ActiveCamerasDrawInDepthOrderIntoTheirViewports) {
    buildScene();
    CameraView mirror = frame_.cameras.front();
    mirror.depth = 1;
    // Viewports start at the bottom left, so this is the upper right quarter. Images count rows
    // from the top, which is why the check below reads at three quarters across and one quarter
    // down.
    mirror.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    mirror.clear = CameraClear::SolidColour;
    mirror.clearColour = {1, 0, 1, 1};
    mirror.cullingMask = 0;  // draws nothing, so only its clear colour shows
    CameraView switchedOff = frame_.cameras.front();
    switchedOff.active = false;
    switchedOff.depth = 2;
    // With the highest depth and a solid clear over the whole target, this camera would wipe out
    // the picture if it were drawn.
    switchedOff.clear = CameraClear::SolidColour;
    // The mirror goes first in the list but has the greater depth. Drawn in list order, it would
    // be covered by the main camera's picture.
    frame_.cameras.insert(frame_.cameras.begin(), mirror);
    frame_.cameras.push_back(switchedOff);
    const Image image = renderAndCapture();

    EXPECT_EQ(device_->lastFrame().cameras, 2u);
    EXPECT_EQ(image.pixel(image.width() * 3 / 4, image.height() / 4), glm::u8vec4(255, 0, 255, 255));
    const glm::u8vec4 sky = image.pixel(image.width() / 4, 2);
    EXPECT_GT(sky.b, sky.r) << "the main camera's sky outside the mirror";
}

TEST_F(GlRenderDeviceTest, StripsAndParticlesShowInTheScene) {
    buildScene();
    frame_.draws = {{groundMesh_.get(), groundMaterial_.get(), glm::mat4(1.0f)}};  // only the light ground
    const Image plain = renderAndCapture();

    Strip skid(64, 0.0f);
    // Eleven points run from z = -2 to 3 at x = -1. The fifth is at z = 0, the spot measured
    // below.
    for (int i = 0; i <= 10; ++i) skid.addPoint({-1.0f, 0.0f, float(i) * 0.5f - 2.0f}, {0, 1, 0}, 0.5f);
    Material rubber;
    rubber.colour = {0.05f, 0.05f, 0.05f, 0.9f};
    frame_.strips.push_back({&skid, &rubber});
    const std::vector<Particle> sparks = {{{1.0f, 0.6f, 0.0f}, 0.8f, {1.0f, 0.8f, 0.2f, 1.0f}, 0.0f}};
    // The frame refers to the locals above, so they must live until the render is done.
    frame_.particles.push_back({sparks, nullptr, ParticleBlend::Additive});
    const Image effects = renderAndCapture();

    const CameraView& camera = frame_.cameras.front();
    const glm::vec3 onSkid = camera.worldToScreen({-1.0f, 0.0f, 0.0f}, window_->drawableSize());
    const glm::vec3 onSpark = camera.worldToScreen(sparks.front().position, window_->drawableSize());
    const auto at = [](const Image& image, const glm::vec3& p) { return image.pixel(int(p.x), int(p.y)); };
    // The same pixel is compared with and without the effects. Dark rubber at 0.9 opacity must
    // take away most of the ground's light, while the additive spark can only add some.
    EXPECT_LT(luminance(at(effects, onSkid)), luminance(at(plain, onSkid)) - 100);
    EXPECT_GT(luminance(at(effects, onSpark)), luminance(at(plain, onSpark)) + 60);
}

TEST_F(GlRenderDeviceTest, ParticlesThatChangeNoPixelAreNotDrawn) {
    buildScene();
    const std::vector<Particle> unlit = {{{1.0f, 0.6f, 0.0f}, 0.8f, {0.0f, 0.0f, 0.0f, 0.8f}, 0.0f}};  // black, added
    const std::vector<Particle> clear = {{{1.0f, 0.6f, 0.0f}, 0.8f, {1.0f, 1.0f, 1.0f, 0.0f}, 0.0f}};  // no opacity
    renderAndCapture();
    // The draw calls of the bare scene are the baseline for both counts below.
    const std::size_t callsWithout = device_->lastFrame().drawCalls;
    frame_.particles = {{unlit, nullptr, ParticleBlend::Additive}, {clear, nullptr, ParticleBlend::Alpha}};
    const Image invisible = renderAndCapture();
    EXPECT_EQ(device_->lastFrame().drawCalls, callsWithout);
    // The same black particles as above, now blended by alpha. The two invisible batches stay in
    // the list, so exactly one more call shows that they are still skipped.
    frame_.particles.push_back({unlit, nullptr, ParticleBlend::Alpha});  // black smoke does darken
    const Image smoke = renderAndCapture();
    EXPECT_EQ(device_->lastFrame().drawCalls, callsWithout + 1);
    const glm::vec3 at = frame_.cameras.front().worldToScreen(unlit.front().position, window_->drawableSize());
    EXPECT_LT(luminance(smoke.pixel(int(at.x), int(at.y))), luminance(invisible.pixel(int(at.x), int(at.y))) - 60);
}

TEST_F(GlRenderDeviceTest, SteadyFramesAllocateNothing) {
    buildScene();
    device_->quality().set(2, true);
    Strip skid(64, 0.0f);
    for (int i = 0; i < 20; ++i) skid.addPoint({1.0f, 0.0f, float(i) * 0.3f}, {0, 1, 0}, 0.3f);
    // Scene content is made up front, along with the strip, texture and material, so that none of
    // it is allocated while the counter runs.
    const std::vector<Particle> smoke(50, Particle{{0, 1, 0}, 0.5f, {1, 1, 1, 0.5f}, 0.0f});
    const auto atlas = device_->createTexture(Image(64, 64, TextureFormat::Alpha8));
    Material glass;
    glass.blend = BlendMode::Transparent;
    // Adds one of each kind of content to the frame: a strip, particles, a transparent box, blur
    // and 500 glyphs. It runs once, since the draw item is appended and a second call would change
    // the frame.
    const auto fill = [&] {
        frame_.strips = {{&skid, boxMaterial_.get()}};
        frame_.particles = {{smoke}};
        frame_.draws.push_back({boxMesh_.get(), &glass, glm::translate(glm::mat4(1.0f), {2, 0.5f, 0})});
        frame_.radialBlur.enabled = true;
        OverlayQuad glyph;
        glyph.size = {8, 12};
        glyph.texture = atlas.get();
        frame_.overlay.assign(500, glyph);
    };
    if (!test::AllocationCounter::available()) GTEST_SKIP() << "heap counting is off in sanitizer builds";
    fill();
    // Two frames with the same content come first, so buffers that grow on demand have reached
    // their size before the third is counted.
    device_->render(frame_);
    device_->render(frame_);
    // Construction zeroes the total and starts counting, so nothing but the render may stand
    // between this line and the check. An allocation on another thread would count as well.
    const test::AllocationCounter counter;
    device_->render(frame_);
    EXPECT_EQ(counter.count(), 0u);
}

TEST_F(GlRenderDeviceTest, WindowHandlesCloseAndF11AndForwardsEveryEvent) {
    EXPECT_FALSE(window_->closeRequested());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    SDL_Event space = key;
    space.key.keysym.sym = SDLK_SPACE;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error.
    for (SDL_Event* event : {&key, &space, &quit}) ASSERT_EQ(SDL_PushEvent(event), 1) << SDL_GetError();

    std::vector<SDL_Keycode> keys;
    bool sawQuit = false;
    // SDL may have queued events of its own for the new window, so the callback picks out key
    // presses and the quit request and ignores the rest.
    window_->pollEvents([&](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN) keys.push_back(event.key.keysym.sym);
        sawQuit = sawQuit || event.type == SDL_QUIT;
    });
    // F11 is acted on by the window and still handed to the callback, in the order in which the
    // keys were pushed.
    EXPECT_EQ(keys, (std::vector<SDL_Keycode>{SDLK_F11, SDLK_SPACE}));
    EXPECT_TRUE(sawQuit);
    // A quit event only sets this flag. The window stays open, which is why it can still be
    // switched out of fullscreen below.
    EXPECT_TRUE(window_->closeRequested());
    EXPECT_TRUE(window_->fullscreen()) << "F11 switches to fullscreen";
    window_->toggleFullscreen();
    EXPECT_FALSE(window_->fullscreen());
}

TEST_F(GlRenderDeviceTest, FramesFollowTheWindowSize) {
    buildScene();
    EXPECT_EQ(window_->size(), kWindowSize);
    EXPECT_EQ(device_->drawableSize(), window_->drawableSize());
    renderAndCapture();
    // The size is changed through SDL directly, so the device is not told and has to pick up the
    // new size by itself at the next render.
    SDL_SetWindowSize(window_->handle(), 200, 120);
    // An empty handler is enough here, as nothing has to be forwarded; the call is there to have
    // the pending window events processed.
    window_->pollEvents({});
    ASSERT_EQ(window_->size(), glm::ivec2(200, 120));
    const Image resized = renderAndCapture();
    EXPECT_EQ(resized.width(), window_->drawableSize().x);
    EXPECT_EQ(resized.height(), window_->drawableSize().y);
    // The drawable size is in pixels and the window size in screen units; the two differ on a
    // display with high density.
    EXPECT_EQ(window_->drawableSize(), glm::ivec2(window_->size()) * static_cast<int>(window_->pixelDensity()));
}

TEST_F(GlRenderDeviceTest, ScreenshotBeforeTheFirstFrameSaysSo) {
    Image image;
    // SetUp() has just opened this device, so nothing has been drawn. The failure comes back in
    // the result, with a message, and not as an exception.
    const ScreenshotResult result = device_->captureFrame(image);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("No frame has been drawn yet"), std::string::npos) << result.error;
}

TEST_F(GlRenderDeviceTest, ReleasedAndUpdatedResourcesKeepTheBooksStraight) {
    buildScene();
    renderAndCapture();
    const auto dynamic = device_->createMesh(MeshBuilder::box({1, 1, 1}), MeshUsage::Dynamic);
    // Refills the same mesh with a different shape. The count of 3 below, for box, ground and this
    // one, shows that an update does not register a second mesh.
    device_->updateMesh(*dynamic, MeshBuilder::sphere(1.0f, 6, 8));
    frame_.draws.push_back({dynamic.get(), boxMaterial_.get(), glm::mat4(1.0f)});
    renderAndCapture();
    EXPECT_EQ(device_->resources().meshes, 3u);

    // The frame is emptied first because its items hold plain pointers to the mesh and material
    // released next.
    frame_.clear();
    boxMesh_.reset();
    groundMaterial_.reset();  // and with it the ground texture
    renderAndCapture();       // frees the released GPU objects
    // Ownership decides what is kept, not use: the ground mesh and the dynamic mesh are no longer
    // drawn, but still have owners.
    EXPECT_EQ(device_->resources().meshes, 2u);
    EXPECT_EQ(device_->resources().textures, 0u);
}

}  // namespace
}  // namespace ss
