/*
 * Checks how text is broken into lines, sized, aligned and turned into glyphs, first on the
 * layouter alone and then through a text label on a canvas. The layouter tests lay out a string
 * with chosen settings and read the lines and glyphs from one shared result, which each new layout
 * overwrites. Expected positions are worked out from the font's own measures rather than written
 * as fixed numbers. The label tests run whole frames, and check when a layout is made again and
 * where the glyph quads end up on the screen.
 */
#include "UiFixture.h"

#include "platform/ui/Text.h"
#include "platform/ui/TextLayouter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ss::testing {
namespace {

using ::testing::ElementsAre;

constexpr float kSize = 20.0f;

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() : fonts(sharedFonts()), layouter(*fonts) {}

    // Returns a reference to the one shared run, so a result must be read or copied before the
    // next call replaces it.
    const GlyphRun& lay(std::string_view text, const TextSettings& settings, glm::vec2 rect = {300, 100}) {
        layouter.layout(text, settings, rect, 1.0f, run);
        return run;
    }
    static TextSettings sized(float size = kSize) {
        TextSettings settings;
        settings.fontSize = size;
        return settings;
    }
    // The text of each laid-out line (ASCII texts: one character a codepoint).
    static std::vector<std::string> lineTexts(std::string_view text, const GlyphRun& run) {
        std::vector<std::string> lines;
        for (const LaidLine& line : run.lines) lines.emplace_back(text.substr(line.first, line.end - line.first));
        return lines;
    }
    const Font& regular() const { return fonts->font(FontStyle::Normal); }

    // Declared before the layouter, because members are made in this order and the layouter is
    // built from the library.
    std::shared_ptr<const FontLibrary> fonts;
    TextLayouter layouter;
    GlyphRun run;
};

TEST_F(TextLayoutTest, AtlasCoversTheGameTextsInBothStyles) {
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
        const Font& font = fonts->font(style);
        // Runs over the 95 printable ASCII characters, from the blank to the tilde.
        for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(font.covers(c)) << static_cast<int>(c);
        for (char32_t c : {U'€', U'£', U'¥', U'₹', U'ł', U'č', U'\u00A0', U'\u202F', U'\u2212', U'é', U'ß'}) {
            EXPECT_TRUE(font.covers(c)) << static_cast<int>(c);
        }
    }
    const Image& atlas = layouter.atlas().image();
    EXPECT_EQ(atlas.format(), TextureFormat::Alpha8);
    EXPECT_LE(atlas.height(), 2048);
    // Texture coordinates run from 0 to 1, so they are multiplied by the atlas size to find the
    // pixel, which must be fully opaque.
    const glm::vec2 solid = layouter.atlas().solidUv() * glm::vec2(atlas.width(), atlas.height());
    EXPECT_EQ(atlas.pixel(static_cast<int>(solid.x), static_cast<int>(solid.y)).a, 255);
}

TEST_F(TextLayoutTest, LineBreaksStartNewLinesOneLineHeightApart) {
    const std::string text = "Upgrade Top Speed\nfor\n$1,200";
    const GlyphRun& laid = lay(text, sized());
    EXPECT_THAT(lineTexts(text, laid), ElementsAre("Upgrade Top Speed", "for", "$1,200"));
    // Font measures are for size 1 and are multiplied by the font size to get units.
    const float step = regular().lineHeight() * kSize;
    // Baselines are measured upwards, so an earlier line has the larger value.
    EXPECT_NEAR(laid.lines[0].baseline - laid.lines[1].baseline, step, 1e-3f);
    EXPECT_NEAR(laid.lines[1].baseline - laid.lines[2].baseline, step, 1e-3f);
    // A text that starts with a line break has an empty first line (the prize text does).
    EXPECT_THAT(lineTexts("\n100", lay("\n100", sized())), ElementsAre("", "100"));
}

struct AlignmentCase {
    TextAnchor anchor;
    float column;  // 0 left, 0.5 centre, 1 right: share of the free width before the line
    int row;       // 0 upper, 1 middle, 2 lower
};

void PrintTo(const AlignmentCase& c, std::ostream* out) { *out << static_cast<int>(c.anchor); }

class TextAlignmentTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentTest, TheLineSitsAtItsAnchor) {
    const AlignmentCase& c = GetParam();
    TextSettings settings = sized();
    settings.alignment = c.anchor;
    const glm::vec2 rect(300, 100);
    const GlyphRun& laid = lay("Speed", settings, rect);
    ASSERT_EQ(laid.lines.size(), 1u);
    const LaidLine& line = laid.lines[0];
    EXPECT_NEAR(line.x, (rect.x - line.width) * c.column, 1e-3f);
    // The descent is negative, so subtracting it adds the part below the baseline.
    const float height = (regular().ascent() - regular().descent()) * kSize;
    const float top = c.row == 0 ? rect.y : c.row == 1 ? (rect.y + height) * 0.5f : height;
    EXPECT_NEAR(line.baseline, top - regular().ascent() * kSize, 1e-3f);
    // Glyphs lie within the line's box.
    for (const LaidGlyph& glyph : laid.glyphs) {
        // A glyph's bitmap may reach slightly past its pen position or advance, hence the two
        // units of slack.
        EXPECT_GE(glyph.min.x, line.x - 2.0f);
        EXPECT_LE(glyph.max.x, line.x + line.width + 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignmentTest,
    ::testing::Values(AlignmentCase{TextAnchor::UpperLeft, 0.0f, 0}, AlignmentCase{TextAnchor::UpperCenter, 0.5f, 0},
                      AlignmentCase{TextAnchor::UpperRight, 1.0f, 0}, AlignmentCase{TextAnchor::MiddleLeft, 0.0f, 1},
                      AlignmentCase{TextAnchor::MiddleCenter, 0.5f, 1}, AlignmentCase{TextAnchor::MiddleRight, 1.0f, 1},
                      AlignmentCase{TextAnchor::LowerLeft, 0.0f, 2}, AlignmentCase{TextAnchor::LowerCenter, 0.5f, 2},
                      AlignmentCase{TextAnchor::LowerRight, 1.0f, 2}));

TEST_F(TextLayoutTest, WrappingBreaksAtBlanksAndInsideWordsThatAreTooLong) {
    const std::string text = "Upgrade Steer Sensitivity for everyone";
    const glm::vec2 rect(160, 400);
    const GlyphRun& laid = lay(text, sized(), rect);
    const auto lines = lineTexts(text, laid);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
        // Puts back one blank for each break. The result equals the text only if each break took
        // the place of exactly one blank and no word was split.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);  // broken only at blanks
    for (const LaidLine& line : laid.lines) EXPECT_LE(line.width, rect.x + 1e-3f);

    const std::string word = "Supercalifragilistic";
    // A word of 20 letters has no blank to break at, so it has to be split to keep to 60 units.
    // This call also replaces the run that the checks above were reading.
    const GlyphRun& broken = lay(word, sized(), {60, 400});
    EXPECT_GT(broken.lines.size(), 1u);
    for (const LaidLine& line : broken.lines) EXPECT_LE(line.width, 60.0f + 1e-3f);

    TextSettings unwrapped = sized();
    unwrapped.wrap = false;
    // With wrapping off, the line runs on past the rectangle instead of breaking.
    EXPECT_EQ(lay(text, unwrapped, rect).lines.size(), 1u);
}

TEST_F(TextLayoutTest, TruncationDropsTheLinesBelowTheRectangle) {
    TextSettings settings = sized();
    settings.truncate = true;
    // Two lines need one full line, from ascent to descent, plus one line step. The half unit
    // added below absorbs rounding but is far too little for a third line.
    const float twoLines = (regular().ascent() - regular().descent() + regular().lineHeight()) * kSize;
    EXPECT_EQ(lay("1st\n2nd\n3rd", settings, {300, twoLines + 0.5f}).lines.size(), 2u);
    settings.truncate = false;
    EXPECT_EQ(lay("1st\n2nd\n3rd", settings, {300, twoLines + 0.5f}).lines.size(), 3u);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestWholeSizeThatFits) {
    TextSettings settings = sized();
    settings.bestFit = true;
    settings.minSize = 8;
    settings.maxSize = 60;
    const glm::vec2 rect(200, 60);
    const std::string text = "Final Standing: 3";
    // Copies the size out, because the call for the bigger text overwrites the run. The extent
    // check has to stay before that call for the same reason.
    const float chosen = lay(text, settings, rect).fontSize;
    EXPECT_GE(chosen, 8.0f);
    EXPECT_LT(chosen, 60.0f);
    EXPECT_LE(run.extent.y, rect.y + 1e-3f);
    // Laid out at a fixed size, one step above the chosen one. It must overflow in at least one
    // direction, or best fit stopped too early.
    const GlyphRun& bigger = lay(text, sized(chosen + 1.0f), rect);
    const bool biggerFits = bigger.extent.y <= rect.y && bigger.extent.x <= rect.x;
    EXPECT_FALSE(biggerFits);
}

// The broken text is written as separate literals because a hex escape takes in all the hex digits
// after it: \x80 followed directly by b would be read as one longer number.
TEST_F(TextLayoutTest, Utf8TextShowsAndBrokenBytesShowAsReplacementMarks) {
    const GlyphRun& money = lay("1.200\u00A0€", sized());
    EXPECT_EQ(money.glyphs.size(), 6u);  // the no-break space draws nothing
    EXPECT_EQ(money.lines.size(), 1u);
    // Each byte that does not start a valid sequence reads as U+FFFD: a stray continuation byte
    // (one mark), an overlong slash (two) and a truncated euro sign (two).
    const GlyphRun& broken =
        lay("a\x80"
            "b\xC0\xAF"
            "c\xE2\x82",
            sized());
    // Three letters and five replacement marks: one for the stray byte, two for the overlong slash
    // and two for the cut-off euro sign.
    EXPECT_EQ(broken.glyphs.size(), 3u + 5u);
}

TEST_F(TextLayoutTest, ASizeThatIsNotANumberOrNotPositiveDrawsNothing) {
    // Comparisons with a NaN are false, so a layouter that only turned away sizes of zero or less
    // would let it through.
    for (float size : {std::nanf(""), 0.0f, -5.0f}) EXPECT_TRUE(lay("88", sized(size)).glyphs.empty()) << size;
}

TEST_F(TextLayoutTest, KerningTightensPairsThatNeedIt) {
    const float pair = lay("AV", sized(100)).lines[0].width;
    const float apart = regular().glyph(U'A').advance * 100 + regular().glyph(U'V').advance * 100;
    // Asks for more than one unit at size 100, so that a rounding difference cannot pass for
    // kerning.
    EXPECT_LT(pair, apart - 1.0f);
    EXPECT_LT(regular().kerning(U'A', U'V'), 0.0f);
}

// A bitmap may start a pixel before its pen ("T" at a small size) or end past its advance: the
// line is moved so its ink stays inside the box, at either side, at every size.
TEST_F(TextLayoutTest, ALinesInkStaysInsideItsBox) {
    for (TextAnchor alignment : {TextAnchor::MiddleLeft, TextAnchor::MiddleRight}) {
        for (float size : {12.0f, 15.6f, 24.0f, 40.0f}) {
            for (std::string_view text : {"Top Speed", "Tint", "The drive is on hold.", "$1,200"}) {
                TextSettings settings = sized(size);
                settings.alignment = alignment;
                const GlyphRun& laid = lay(text, settings);
                for (const LaidGlyph& glyph : laid.glyphs) {
                    EXPECT_GE(glyph.min.x, 0.0f) << text << " at " << size;
                    // The box is the default 300 wide one. No slack is given here, unlike in the
                    // alignment test, since the ink itself has to stay inside.
                    EXPECT_LE(glyph.max.x, 300.0f) << text << " at " << size;
                }
            }
        }
    }
}

// Puts a 300 × 80 label in the middle of a canvas and leaves the first frame to each test, so that
// settings made before it share a single layout.
class TextComponentTest : public UiFixture {
protected:
    TextComponentTest() {
        GameObject& canvas = makeCanvas();
        GameObject& object = scene().createObject("Speed Text", &canvas.transform());
        RectTransform& rect = RectTransform::of(object);
        rect.sizeDelta = {300, 80};
        label = &object.addComponent<Text>();
        label->setFontSize(40);
        label->setAlignment(TextAnchor::MiddleCenter);
    }

    Text* label = nullptr;
};

TEST_F(TextComponentTest, LayoutIsMadeOnlyWhenTextSettingsOrRectangleChange) {
    label->setFontSize(20);
    label->setText("88");
    frames(3);
    EXPECT_EQ(label->layoutCount(), 1u);
    // One quad is drawn for each visible glyph, so "88" gives two and "120" three.
    EXPECT_EQ(quads().size(), 2u);
    label->setText("88");  // the same text
    frame();
    EXPECT_EQ(label->layoutCount(), 1u);
    label->setText("120");
    frame();
    EXPECT_EQ(label->layoutCount(), 2u);
    EXPECT_EQ(quads().size(), 3u);
    // The size is a plain field with no setter to announce the change, so the label has to notice
    // the new rectangle during the frame.
    label->gameObject().getComponent<RectTransform>()->sizeDelta = {200, 80};
    frame();
    EXPECT_EQ(label->layoutCount(), 3u);
    // The label keeps its size in canvas units, but the canvas scale doubles from 1 to 2, so the
    // glyphs need twice the pixels and the layout is made again.
    setScreen(2560, 1440);  // bigger on the screen: a sharper tier of the atlas
    frame();
    EXPECT_EQ(label->layoutCount(), 4u);
    EXPECT_GT(label->glyphRun().tier, 0u);
}

TEST_F(TextComponentTest, GlyphQuadsAreCentredInTheLabelAndUseTheAtlas) {
    label->setText("MPH");
    label->colour = {1, 0.5f, 0, 1};
    frame();
    ASSERT_EQ(quads().size(), 3u);
    // Starts with the bounds inside out, so that the first quad sets all four.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const OverlayQuad& quad : quads()) {
        EXPECT_EQ(quad.texture, ui->atlasTexture());
        EXPECT_EQ(quad.colour, label->colour);
        left = std::min(left, quad.position.x);
        right = std::max(right, quad.position.x + quad.size.x);
        top = std::min(top, quad.position.y);
        bottom = std::max(bottom, quad.position.y + quad.size.y);
    }
    // The label is centred on the 1280 × 720 screen.
    EXPECT_NEAR((left + right) * 0.5f, 640.0f, 3.0f);
    // Capitals have no ink below the baseline, so the ink's middle is not quite the middle of the
    // line, and a few pixels are allowed.
    EXPECT_NEAR((top + bottom) * 0.5f, 360.0f, 4.0f);
    EXPECT_LT(right - left, 300.0f);
}

}  // namespace
}  // namespace ss::testing
