// Each script's text drawn through OpenGL in a window (a private Xvfb when no display is set):
// the glyphs met for the first time reach the atlas texture, none is a missing-glyph box, and the
// ink stays inside the label's box. The frames are kept in the build folder to be looked at.

#include "UiFixture.h"

#include "platform/text/Culture.h"
#include "platform/ui/Text.h"
#include "platform/video/GlRenderDevice.h"
#include "platform/video/Window.h"
#include "support/XDisplayTest.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ss::testing {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};  // the canvas's own size: a canvas unit is a pixel
constexpr glm::vec2 kBox{1000, 160};

struct ScriptCase {
    const char* name;
    const char* culture;
    const char* words;  // a word of the script, after the culture's figures
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class ScriptTextWindowTest : public test::XDisplayTest, public ::testing::WithParamInterface<ScriptCase> {
protected:
    static void SetUpTestSuite() {
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        XDisplayTest::SetUpTestSuite();
    }
    void SetUp() override {
        XDisplayTest::SetUp();
        if (IsSkipped()) return;
        log_.setLevel(Log::Level::Warning);
        WindowConfig config;
        config.size = kScreen;
        config.visible = false;
        config.vsync = false;
        window_ = std::make_unique<Window>(config, log_);
        device_ = std::make_shared<GlRenderDevice>(*window_, log_);
        input_ = std::make_shared<Input>(log_);
        inputSystem_ = std::make_unique<InputSystem>(*input_);
        renderer_ = std::make_unique<SceneRenderer>(*device_);
        Engine::Services services;
        services.input = input_;
        services.video = device_;
        engine_ = std::make_unique<Engine>(log_, 1234, std::move(services));
        engine_->addSystem(*inputSystem_);
        engine_->addSystem(*renderer_);
        ui_ = UiSystem::install(*engine_, *renderer_, sharedFonts());
    }
    void TearDown() override {
        engine_.reset();
        renderer_.reset();
        device_.reset();
        window_.reset();
    }

    Text& label(const std::string& text) {
        GameObject& canvas = engine_->scene().createObject("Canvas");
        RectTransform::of(canvas);
        canvas.addComponent<Canvas>();
        GameObject& object = engine_->scene().createObject("Script Text", &canvas.transform());
        RectTransform::of(object).sizeDelta = kBox;
        Text& made = object.addComponent<Text>();
        made.setText(text);
        made.setFontSize(44);
        made.setAlignment(TextAnchor::MiddleCenter);
        made.colour = {1, 1, 1, 1};
        return made;
    }
    Image frame() {
        engine_->frame(1.0f / 60.0f);
        Image image;
        EXPECT_TRUE(device_->captureFrame(image).ok);
        return image;
    }

    Log log_;
    std::unique_ptr<Window> window_;
    std::shared_ptr<GlRenderDevice> device_;
    std::shared_ptr<Input> input_;
    std::unique_ptr<InputSystem> inputSystem_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<UiSystem> ui_;
};

TEST_P(ScriptTextWindowTest, TheTextIsDrawnWholeInsideItsBox) {
    const ScriptCase& c = GetParam();
    const Culture culture = Culture::fromName(c.culture);
    const Image empty = frame();
    Text& text = label(culture.formatCurrency(1234567, "$") + "   " + culture.formatC0(-1200) + "   " +
                       culture.formatGeneral(150.5f) + " MPH\n" + c.words);
    frame();  // the first frame lays the text out and rasterises its glyphs
    const Image drawn = frame();
    const std::filesystem::path folder = std::filesystem::path(SLIPSTREAM_BINARY_DIR) / "tests" / "text-screens";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(device_->screenshot(folder / (std::string(c.name) + ".png")).ok);

    const GlyphRun& run = text.glyphRun();
    EXPECT_EQ(run.missing, 0u);
    EXPECT_EQ(run.lines.size(), 2u);
    EXPECT_LE(run.extent.x, kBox.x);
    EXPECT_LE(run.extent.y, kBox.y);

    // What the label changed on the screen lies in its box, centred on the screen (rows top down).
    const glm::ivec2 boxMin = (kScreen - glm::ivec2(kBox)) / 2;
    const glm::ivec2 boxMax = boxMin + glm::ivec2(kBox);
    std::size_t inside = 0, outside = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == empty.pixel(x, y)) continue;
            const bool inBox = x >= boxMin.x && x < boxMax.x && y >= boxMin.y && y < boxMax.y;
            (inBox ? inside : outside) += 1;
        }
    }
    EXPECT_EQ(outside, 0u);
    EXPECT_GT(inside, 2000u) << "two lines of 44-pixel type";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptTextWindowTest,
    ::testing::Values(ScriptCase{"latin-fr-FR", "fr-FR", "Prêt à gagner: Größe, Ærø"},
                      ScriptCase{"japanese-ja-JP", "ja-JP", "\u30ac\u30ec\u30fc\u30b8 \u8eca\u5eab"},
                      ScriptCase{"thai-th-TH", "th-TH", "\u0e17\u0e35\u0e48\u0e08\u0e2d\u0e14\u0e23\u0e16"},
                      ScriptCase{"arabic-ar-SA", "ar-SA", "\u0627\u0644\u0645\u0631\u0622\u0628 \u0628\u064a\u062a"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) ch = ch == '-' ? '_' : ch;
        return name;
    });

}  // namespace
}  // namespace ss::testing
