#pragma once

#include "platform/text/ShapedText.h"
#include "platform/text/TextShaper.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/GlyphRun.h"
#include "platform/ui/TextSettings.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Lays text out in a rectangle: UTF-8 decoding, shaping with the font's chain of faces (scripts
// joined and their marks placed, mixed directions ordered), line breaks at "\n", word wrap, the
// nine alignments, truncation and best fit. The glyphs go into its own atlas as they are first
// needed. It reuses its working memory and the run's, so laying out a text of a size seen before
// allocates nothing.
class TextLayouter {
public:
    explicit TextLayouter(const FontLibrary& fonts);

    // `pixelsPerUnit` is how many screen pixels a canvas unit covers where the text is drawn; it
    // picks the atlas tier.
    void layout(std::string_view text, const TextSettings& settings, const glm::vec2& rectSize, float pixelsPerUnit,
                GlyphRun& out);

    const FontLibrary& fonts() const { return fonts_; }
    const GlyphAtlas& atlas() const { return atlas_; }

private:
    struct LineBreak {
        std::size_t first;
        std::size_t end;
        float width;
    };

    void decode(std::string_view text);
    void shape(FontStyle style);
    float advance(std::size_t index, float size) const { return shaped_.advances[index] * size; }
    // Splits the decoded text into lines no wider than `maxWidth` (when wrapping).
    void breakLines(float size, float maxWidth);
    float blockHeight(const Font& font, float size, float lineSpacing, std::size_t lineCount) const;
    std::size_t linesThatFit(const Font& font, const TextSettings& settings, float size, float height) const;
    bool fits(const Font& font, const TextSettings& settings, float size, const glm::vec2& rectSize);
    float bestFitSize(const Font& font, const TextSettings& settings, const glm::vec2& rectSize);
    void place(const Font& font, const TextSettings& settings, float size, const glm::vec2& rectSize, GlyphRun& out);
    void placeLine(const Font& font, float size, const LaidLine& line, std::size_t tier, GlyphRun& out);
    static float keepInkInside(std::vector<LaidGlyph>& glyphs, std::size_t first, float width);
    // The runs of the line in the order they are seen, left to right.
    void orderRuns(const LaidLine& line);

    const FontLibrary& fonts_;
    GlyphAtlas atlas_;
    std::array<std::unique_ptr<TextShaper>, 2> shapers_;  // by FontStyle
    std::u32string codepoints_;
    std::u32string shapedText_;  // what the shaper reads: tabs as blanks, controls as nothing
    ShapedText shaped_;
    std::vector<LineBreak> breaks_;
    std::vector<std::size_t> lineRuns_;
    std::vector<std::uint8_t> lineLevels_;
    std::vector<int> visualOrder_;
};

}  // namespace ss
