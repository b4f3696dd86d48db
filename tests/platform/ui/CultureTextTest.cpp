// Every figure the game shows, in every culture it is played in, reads with the fonts: no
// character falls through the chain of faces to a missing-glyph box.

#include "UiFixture.h"

#include "platform/text/Culture.h"
#include "platform/ui/TextLayouter.h"
#include "platform/ui/Utf8.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ss::testing {
namespace {

constexpr const char* kCultures[] = {"en-US", "de-DE", "fr-FR", "ja-JP", "th-TH", "ar-SA"};

// Format controls ICU puts round right-to-left amounts; they draw nothing and need no glyph.
bool isDirectionMark(char32_t c) { return c == U'\u200E' || c == U'\u200F' || c == U'\u061C'; }

// What the screens show: money (the game's and, for the chain's sake, the culture's own currency),
// balances, speeds (also the general format's extremes), race times, positions and laps.
std::vector<std::string> figuresOf(const Culture& culture) {
    std::vector<std::string> figures;
    for (std::int64_t amount : {std::int64_t{0}, std::int64_t{1200}, std::int64_t{-1200}, std::int64_t{2147483647}}) {
        figures.push_back(culture.formatCurrency(amount, "$"));
        figures.push_back(culture.formatC0(amount));
        figures.push_back(culture.formatN0(amount));
    }
    for (float speed : {0.0f, 150.5f, -3.25f, 1.0e7f, 1.0e-5f, std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), std::nanf("")}) {
        figures.push_back(culture.formatGeneral(speed) + " MPH");
    }
    figures.insert(figures.end(), {"01:09.934", "59:59.999", "12/12", "Lap     12 / 12", "Final Standing: 3"});
    return figures;
}

class CultureTextTest : public ::testing::TestWithParam<const char*> {
protected:
    CultureTextTest() : fonts(sharedFonts()), layouter(*fonts) {}

    std::shared_ptr<const FontLibrary> fonts;
    TextLayouter layouter;
    GlyphRun run;
};

TEST_P(CultureTextTest, EveryCharacterOfEveryFigureHasAGlyphInBothStyles) {
    const Culture culture = Culture::fromName(GetParam());
    for (const std::string& figure : figuresOf(culture)) {
        SCOPED_TRACE(figure);
        for (std::size_t at = 0; at < figure.size();) {
            const char32_t c = decodeUtf8(figure, at);
            if (isDirectionMark(c)) continue;
            EXPECT_TRUE(fonts->font(FontStyle::Normal).covers(c)) << "U+" << std::hex << static_cast<int>(c);
            EXPECT_TRUE(fonts->font(FontStyle::Bold).covers(c)) << "U+" << std::hex << static_cast<int>(c);
        }
        for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
            TextSettings settings;
            settings.fontStyle = style;
            layouter.layout(figure, settings, {2000, 100}, 1.0f, run);
            EXPECT_EQ(run.missing, 0u);
            EXPECT_FALSE(run.glyphs.empty());
        }
    }
}

// Cultures of the other scripts ICU writes numbers and currency signs in (Burmese words for "not a
// number", Devanagari, Bengali, Sinhala, Khmer, Ethiopic and Armenian signs), and of the scripts
// the shipped font draws itself.
constexpr const char* kOtherScriptCultures[] = {"my-MM", "ne-NP", "bn-BD", "si-LK", "km-KH", "am-ET", "hy-AM",
                                                "he-IL", "fa-IR", "ru-RU", "el-GR", "zh-CN", "ko-KR", "hi-IN"};

const auto cultureTestName = [](const auto& info) {
    std::string name = info.param;
    for (char& c : name) c = c == '-' ? '_' : c;
    return name;
};

INSTANTIATE_TEST_SUITE_P(Cultures, CultureTextTest, ::testing::ValuesIn(kCultures), cultureTestName);
INSTANTIATE_TEST_SUITE_P(OtherScripts, CultureTextTest, ::testing::ValuesIn(kOtherScriptCultures), cultureTestName);

// Without its fallbacks the shipped font still draws Latin, and says in one line what is missing.
TEST(FontFallbackTest, MissingFallbacksAreNamedAndLatinStillReads) {
    const auto latinOnly =
        FontLibrary::loadShipped({{"/nonexistent/NotoSansThai-Regular.ttf", "/nonexistent/NotoSansThai-Bold.ttf"}});
    EXPECT_TRUE(latinOnly->latinOnly());
    EXPECT_THAT(latinOnly->fallbackNote(), ::testing::HasSubstr("/nonexistent/NotoSansThai-Regular.ttf"));
    EXPECT_EQ(latinOnly->fallbackNote().find('\n'), std::string::npos);
    TextLayouter layouter(*latinOnly);
    GlyphRun run;
    layouter.layout("$1,200", TextSettings{}, {300, 100}, 1.0f, run);
    EXPECT_EQ(run.missing, 0u);
    layouter.layout("\u0E3F1,200 \u0E17\u0E35\u0E48", TextSettings{}, {300, 100}, 1.0f, run);  // baht sign, Thai
    EXPECT_GT(run.missing, 0u);

    EXPECT_FALSE(sharedFonts()->latinOnly());
    EXPECT_EQ(sharedFonts()->fallbackNote(), "") << "the configured fallbacks are installed with the game's packages";
}

}  // namespace
}  // namespace ss::testing
