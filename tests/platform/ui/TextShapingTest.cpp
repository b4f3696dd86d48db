// Scripts that need more than one glyph per character: Arabic letters join and read right to
// left inside left-to-right text; Thai marks sit on their base letters.

#include "UiFixture.h"

#include "platform/text/TextShaper.h"
#include "platform/ui/TextLayouter.h"

#include <algorithm>
#include <string>

namespace ss::testing {
namespace {

constexpr float kSize = 40.0f;

class TextShapingTest : public ::testing::Test {
protected:
    TextShapingTest() : fonts(sharedFonts()), layouter(*fonts) {
        std::vector<ShapingFace> faces;
        for (const auto& face : fonts->font(FontStyle::Normal).faces()) faces.push_back({face->data(), 0});
        shaper = TextShaper::create(std::move(faces));
    }

    // The glyph that shows character `index` of `text`.
    std::uint32_t glyphOf(std::u32string_view text, std::size_t index) {
        ShapedText shaped;
        shaper->shape(text, 0, shaped);
        EXPECT_EQ(shaped.missing, 0u);
        for (const ShapedGlyph& glyph : shaped.glyphs) {
            if (glyph.cluster == index) return glyph.glyph;
        }
        ADD_FAILURE() << "no glyph for character " << index;
        return 0;
    }
    const GlyphRun& lay(std::string_view text) {
        TextSettings settings;
        settings.fontSize = kSize;
        layouter.layout(text, settings, {1000, 100}, 1.0f, run);
        return run;
    }
    // The laid glyph that shows character `index`.
    const LaidGlyph& laidOf(std::size_t index) const {
        const auto found = std::find_if(run.glyphs.begin(), run.glyphs.end(),
                                        [&](const LaidGlyph& glyph) { return glyph.character == index; });
        if (found == run.glyphs.end()) throw std::runtime_error("no glyph shows character " + std::to_string(index));
        return *found;
    }
    static float centreX(const LaidGlyph& glyph) { return (glyph.min.x + glyph.max.x) * 0.5f; }

    std::shared_ptr<const FontLibrary> fonts;
    TextLayouter layouter;
    std::unique_ptr<TextShaper> shaper;
    GlyphRun run;
};

// بيت ("bayt", house): joined, its letters take their initial, medial and final forms.
TEST_F(TextShapingTest, ArabicLettersJoinedTakeOtherFormsThanAlone) {
    const std::u32string word = U"\u0628\u064A\u062A";
    for (std::size_t letter = 0; letter < word.size(); ++letter) {
        SCOPED_TRACE(letter);
        EXPECT_NE(glyphOf(word, letter), glyphOf(word.substr(letter, 1), 0));
    }
    // Apart, by spaces, each letter is the one it is alone.
    EXPECT_EQ(glyphOf(U"\u0628 \u062A", 0), glyphOf(U"\u0628", 0));
    EXPECT_EQ(glyphOf(U"\u0628 \u062A", 2), glyphOf(U"\u062A", 0));
}

// In left-to-right text an Arabic word reads right to left where it stands: its first letter at
// its right, the Latin before it on its left and the Latin after it on its right.
TEST_F(TextShapingTest, AnArabicWordInLatinTextReadsRightToLeftInItsPlace) {
    lay("Car \u0628\u064A\u062A go");  // characters: C a r _ 4..6 Arabic _ g o
    const float before = centreX(laidOf(0));
    const float firstArabic = centreX(laidOf(4));
    const float lastArabic = centreX(laidOf(6));
    const float after = centreX(laidOf(8));
    EXPECT_LT(before, lastArabic);
    EXPECT_LT(lastArabic, firstArabic);
    EXPECT_LT(firstArabic, after);
    EXPECT_EQ(run.missing, 0u);
}

// A sign only a fallback face has (ja-JP's yen) is drawn from it alone: the digits after it keep
// the shipped face, as in every other culture's amounts; the dots of an Arabic sign keep the
// Arabic face.
TEST_F(TextShapingTest, ASignFromAFallbackFaceLeavesTheDigitsInTheShippedFace) {
    const auto facesOf = [&](std::u32string_view text) {
        ShapedText shaped;
        shaper->shape(text, 0, shaped);
        std::vector<std::uint32_t> faces(text.size(), 99);
        for (const ShapedGlyph& glyph : shaped.glyphs) faces[glyph.cluster] = glyph.face;
        return faces;
    };
    const auto yen = facesOf(U"-\uFFE51,200 MPH");
    EXPECT_NE(yen[1], 0u);
    for (std::size_t digit : {2u, 4u, 7u, 8u}) EXPECT_EQ(yen[digit], 0u) << digit;
    const auto riyal = facesOf(U"1,200 \u0631.\u0633.");
    EXPECT_EQ(riyal[0], 0u);
    EXPECT_NE(riyal[6], 0u);
    EXPECT_EQ(riyal[7], riyal[6]);
    EXPECT_EQ(riyal[9], riyal[6]);
}

// An Arabic line reads right to left: its first word at the right.
TEST_F(TextShapingTest, AnArabicLineStartsAtTheRight) {
    lay("\u0628\u064A\u062A \u0628\u064A\u062A\u064A");  // two words: 0..2, then 4..7
    EXPECT_GT(centreX(laidOf(0)), centreX(laidOf(4)));
    EXPECT_GT(centreX(laidOf(4)), centreX(laidOf(7)));
}

// ar-SA's money, right-to-left marks round it: a right-to-left line, so the sign that follows
// the amount in reading order stands at its left, and the digits keep their own order.
TEST_F(TextShapingTest, MoneyInARightToLeftCultureShowsTheSignLeftOfTheAmount) {
    lay("\u200F1,200\u00A0$\u200F");  // characters: mark 1 , 2 0 0 space $ mark
    EXPECT_LT(centreX(laidOf(7)), centreX(laidOf(1)));
    EXPECT_LT(centreX(laidOf(1)), centreX(laidOf(3)));
    EXPECT_LT(centreX(laidOf(3)), centreX(laidOf(5)));
    EXPECT_EQ(run.glyphs.size(), 6u);  // the marks and the space draw nothing
    EXPECT_EQ(run.missing, 0u);
}

// ที่ (tho thahan, sara ii, mai ek): both marks stand over the base letter, the tone mark above
// the vowel, and neither moves the pen.
TEST_F(TextShapingTest, ThaiMarksStackOverTheirBaseLetter) {
    const float alone = lay("\u0E17").extent.x;
    lay("\u0E17\u0E35\u0E48");
    ASSERT_EQ(run.glyphs.size(), 3u);
    EXPECT_NEAR(run.extent.x, alone, 0.5f);
    // One cluster: the base's glyph first, then the marks'.
    const LaidGlyph& base = run.glyphs[0];
    const LaidGlyph& vowel = run.glyphs[1];
    const LaidGlyph& tone = run.glyphs[2];
    for (const LaidGlyph* mark : {&vowel, &tone}) {
        EXPECT_GT(centreX(*mark), base.min.x);
        EXPECT_LT(centreX(*mark), base.max.x);
        EXPECT_GT(mark->min.y, base.min.y + (base.max.y - base.min.y) * 0.5f);  // in the upper half or above
    }
    EXPECT_GT(tone.min.y, vowel.min.y);
}

}  // namespace
}  // namespace ss::testing
