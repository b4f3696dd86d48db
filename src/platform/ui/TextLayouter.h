#pragma once

#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphRun.h"
#include "platform/ui/TextSettings.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Lays text out in a rectangle: UTF-8 decoding, line breaks at "\n", word wrap, kerning, the nine
// alignments, truncation and best fit. It reuses its working memory and the run's, so laying out
// a text of a size seen before allocates nothing.
class TextLayouter {
public:
    explicit TextLayouter(const FontLibrary& fonts) : fonts_(fonts) {}

    // `pixelsPerUnit` is how many screen pixels a canvas unit covers where the text is drawn; it
    // picks the atlas tier.
    void layout(std::string_view text, const TextSettings& settings, const glm::vec2& rectSize, float pixelsPerUnit,
                GlyphRun& out);

    const FontLibrary& fonts() const { return fonts_; }

private:
    struct LineBreak {
        std::size_t first;
        std::size_t end;
        float width;
    };

    void decode(std::string_view text);
    float advance(const Font& font, char32_t previous, char32_t codepoint, float size) const;
    // Splits the decoded text into lines no wider than `maxWidth` (when wrapping).
    void breakLines(const Font& font, float size, float maxWidth);
    float blockHeight(const Font& font, float size, float lineSpacing, std::size_t lineCount) const;
    std::size_t linesThatFit(const Font& font, const TextSettings& settings, float size, float height) const;
    bool fits(const Font& font, const TextSettings& settings, float size, const glm::vec2& rectSize);
    float bestFitSize(const Font& font, const TextSettings& settings, const glm::vec2& rectSize);
    void place(const Font& font, const TextSettings& settings, float size, const glm::vec2& rectSize,
               GlyphRun& out) const;
    void placeLine(const Font& font, float size, const LaidLine& line, std::size_t tier, GlyphRun& out) const;

    const FontLibrary& fonts_;
    std::u32string codepoints_;
    std::vector<LineBreak> breaks_;
};

}  // namespace ss
