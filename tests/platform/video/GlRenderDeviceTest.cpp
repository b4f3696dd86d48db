// Draws real frames through OpenGL under an X display (a private Xvfb when none is set).

#include "XvfbDisplay.h"

#include "platform/video/GlRenderDevice.h"
#include "platform/video/ImageBuilder.h"
#include "platform/video/MeshBuilder.h"
#include "platform/video/Window.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <tuple>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace ss {
namespace {

constexpr glm::ivec2 kWindowSize{320, 180};

class GlRenderDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        display_ = new test::XvfbDisplay();
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        if (!display_->available()) GTEST_SKIP() << display_->error();
        log_.setLevel(Log::Level::Warning);
        WindowConfig config;
        config.size = kWindowSize;
        config.visible = false;
        config.vsync = false;
        window_ = std::make_unique<Window>(config, log_);
        device_ = std::make_unique<GlRenderDevice>(*window_, log_);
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
        groundMaterial_->texture = device_->createTexture(
            ImageBuilder::checker(64, 64, 8, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}));
        groundMaterial_->textureScale = {8.0f, 8.0f};

        frame_.clear();
        CameraView camera;
        camera.position = {0.0f, 3.0f, -6.0f};
        camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, -2.5f, 6.0f)), glm::vec3(0, 1, 0));
        frame_.cameras.push_back(camera);
        frame_.draws.push_back({boxMesh_.get(), boxMaterial_.get(), glm::translate(glm::mat4(1.0f), {0, 0.5f, 0})});
        frame_.draws.push_back({groundMesh_.get(), groundMaterial_.get(), glm::mat4(1.0f)});
    }

    Image renderAndCapture() {
        device_->render(frame_);
        Image image;
        const ScreenshotResult result = device_->captureFrame(image);
        EXPECT_TRUE(result.ok) << result.error;
        return image;
    }

    static std::size_t distinctColours(const Image& image) {
        std::set<std::tuple<int, int, int>> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const glm::u8vec4 p = image.pixel(x, y);
                colours.insert({p.r / 8, p.g / 8, p.b / 8});
            }
        }
        return colours.size();
    }

    static double brightness(const Image& image) {
        double sum = 0.0;
        for (std::uint8_t value : image.pixels()) sum += value;
        return sum;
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
    const glm::u8vec4 sky = image.pixel(image.width() / 2, 2);
    EXPECT_GT(sky.b, sky.r) << "the top of the frame should show blue sky";
    const glm::u8vec4 box = image.pixel(image.width() / 2, image.height() / 2);
    EXPECT_GT(box.r, box.g + 60) << "the box in the middle should be red";

    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "slipstream_video_shot.png";
    const ScreenshotResult written = device_->screenshot(file);
    ASSERT_TRUE(written.ok) << written.error;
    int width = 0, height = 0, channels = 0;
    stbi_uc* loaded = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(width, image.width());
    EXPECT_EQ(height, image.height());
    EXPECT_EQ(loaded[0], image.pixels()[0]);
    stbi_image_free(loaded);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace ss
