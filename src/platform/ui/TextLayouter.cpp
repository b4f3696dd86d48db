#include "platform/ui/TextLayouter.h"

#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {

namespace {

constexpr float kFitTolerance = 0.001f;  // canvas units; rounding must not push a fitting line out

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }
bool isControl(char32_t c) { return c < 0x20 && c != U'\t'; }

int columnOf(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }  // 0 left, 1 centre, 2 right
int rowOf(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

void TextLayouter::layout(std::string_view text, const TextSettings& settings, const glm::vec2& rectSize,
                          float pixelsPerUnit, GlyphRun& out) {
    out.clear();
    decode(text);
    const Font& font = fonts_.font(settings.fontStyle);
    const float size = settings.bestFit ? bestFitSize(font, settings, rectSize) : std::max(settings.fontSize, 0.0f);
    out.fontSize = size;
    out.tier = Font::tierFor(size * pixelsPerUnit);
    if (!(size > 0.0f) || !std::isfinite(size)) return;  // also a size that is not a number
    breakLines(font, size, settings.wrap && rectSize.x > 0.0f ? rectSize.x : std::numeric_limits<float>::infinity());
    place(font, settings, size, rectSize, out);
}

void TextLayouter::decode(std::string_view text) {
    codepoints_.clear();
    for (std::size_t position = 0; position < text.size();) codepoints_.push_back(decodeUtf8(text, position));
}

float TextLayouter::advance(const Font& font, char32_t previous, char32_t codepoint, float size) const {
    if (isControl(codepoint)) return 0.0f;
    const float blank = codepoint == U'\t' ? 4.0f : 1.0f;  // a tab is four blanks wide
    const char32_t shown = codepoint == U'\t' ? U' ' : codepoint;
    return (font.glyph(shown).advance * blank + font.kerning(previous, shown)) * size;
}

void TextLayouter::breakLines(const Font& font, float size, float maxWidth) {
    breaks_.clear();
    const std::size_t count = codepoints_.size();
    std::size_t lineStart = 0;
    while (true) {
        float pen = 0.0f;
        float inkWidth = 0.0f;  // up to the last character that is not blank
        float widthAtBlank = 0.0f;
        std::size_t lastBlank = count;
        char32_t previous = 0;
        std::size_t i = lineStart;
        bool wrapped = false;
        for (; i < count && codepoints_[i] != U'\n'; ++i) {
            const char32_t c = codepoints_[i];
            const float step = advance(font, previous, c, size);
            if (!isBlank(c) && i > lineStart && pen + step > maxWidth + kFitTolerance) {
                // Break at the last blank; a word wider than the line is broken where it overflows.
                const bool atBlank = lastBlank != count;
                breaks_.push_back({lineStart, atBlank ? lastBlank : i, atBlank ? widthAtBlank : inkWidth});
                lineStart = atBlank ? lastBlank + 1 : i;
                wrapped = true;
                break;
            }
            if (isBlank(c)) {
                lastBlank = i;
                widthAtBlank = inkWidth;
            }
            pen += step;
            if (!isBlank(c) && !isControl(c)) inkWidth = pen;
            previous = c;
        }
        if (wrapped) continue;
        breaks_.push_back({lineStart, i, inkWidth});
        if (i >= count) return;
        lineStart = i + 1;  // past the line break
    }
}

float TextLayouter::blockHeight(const Font& font, float size, float lineSpacing, std::size_t lineCount) const {
    if (lineCount == 0) return 0.0f;
    const float glyphHeight = (font.ascent() - font.descent()) * size;
    return glyphHeight + static_cast<float>(lineCount - 1) * font.lineHeight() * size * lineSpacing;
}

std::size_t TextLayouter::linesThatFit(const Font& font, const TextSettings& settings, float size, float height) const {
    std::size_t lines = breaks_.size();
    if (!settings.truncate) return lines;
    while (lines > 0 && blockHeight(font, size, settings.lineSpacing, lines) > height + kFitTolerance) --lines;
    return lines;
}

bool TextLayouter::fits(const Font& font, const TextSettings& settings, float size, const glm::vec2& rectSize) {
    const float maxWidth = settings.wrap ? rectSize.x : std::numeric_limits<float>::infinity();
    breakLines(font, size, maxWidth);
    if (blockHeight(font, size, settings.lineSpacing, breaks_.size()) > rectSize.y + kFitTolerance) return false;
    return std::all_of(breaks_.begin(), breaks_.end(),
                       [&](const LineBreak& line) { return line.width <= rectSize.x + kFitTolerance; });
}

// The largest whole size that fits, found by bisection; the smallest allowed when none does.
float TextLayouter::bestFitSize(const Font& font, const TextSettings& settings, const glm::vec2& rectSize) {
    int low = static_cast<int>(std::ceil(std::max(settings.minSize, 1.0f)));
    int high = std::max(low, static_cast<int>(std::floor(settings.maxSize)));
    if (rectSize.x <= 0.0f || rectSize.y <= 0.0f || !fits(font, settings, static_cast<float>(low), rectSize)) {
        return static_cast<float>(low);
    }
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(font, settings, static_cast<float>(middle), rectSize)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<float>(low);
}

void TextLayouter::place(const Font& font, const TextSettings& settings, float size, const glm::vec2& rectSize,
                         GlyphRun& out) const {
    const std::size_t lineCount = linesThatFit(font, settings, size, rectSize.y);
    const float height = blockHeight(font, size, settings.lineSpacing, lineCount);
    const int row = rowOf(settings.alignment);
    const float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + height) * 0.5f : height;
    const float lineStep = font.lineHeight() * size * settings.lineSpacing;
    const int column = columnOf(settings.alignment);

    float widest = 0.0f;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const LineBreak& line = breaks_[i];
        const float slack = rectSize.x - line.width;
        LaidLine laid{line.first, line.end,
                      column == 0   ? 0.0f
                      : column == 1 ? slack * 0.5f
                                    : slack,
                      line.width, top - font.ascent() * size - static_cast<float>(i) * lineStep};
        placeLine(font, size, laid, out.tier, out);
        out.lines.push_back(laid);
        widest = std::max(widest, line.width);
    }
    out.extent = glm::vec2(widest, height);
}

void TextLayouter::placeLine(const Font& font, float size, const LaidLine& line, std::size_t tier,
                             GlyphRun& out) const {
    float pen = line.x;
    char32_t previous = 0;
    for (std::size_t i = line.first; i < line.end; ++i) {
        const char32_t c = codepoints_[i];
        const float step = advance(font, previous, c, size);
        const FontGlyph& glyph = font.glyph(c);
        if (glyph.visible && !isControl(c) && !isBlank(c)) {
            // The kerning moves this glyph; the advance then moves the pen past it.
            const AtlasGlyph& bitmap = glyph.tiers[tier];
            const glm::vec2 origin(pen + font.kerning(previous, c) * size, line.baseline);
            out.glyphs.push_back(
                {origin + bitmap.boxMin * size, origin + bitmap.boxMax * size, bitmap.uvMin, bitmap.uvMax});
        }
        pen += step;
        previous = c;
    }
}

}  // namespace ss
