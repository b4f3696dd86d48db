/*
 * Turns a string into positioned glyphs in a fixed order: decode, shape, choose a size, break into
 * lines, place. Each stage leaves its result in members that the next one reads, and these are
 * indexed by code point: codepoints_, the advances in shaped_ and the bounds in breaks_ all count
 * from the start of the text. Shaping is independent of size, with advances scaled when they are
 * read, so best fit can try many sizes on one shaping. Positions have y pointing up from the
 * rectangle's bottom.
 */
#include "platform/ui/TextLayouter.h"

#include "platform/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {

namespace {

constexpr float kFitTolerance = 0.001f;   // canvas units; rounding must not push a fitting line out
constexpr float kTabBlanks = 4.0f;        // a tab is four blanks wide
constexpr char32_t kNothing = U'\u200B';  // what a control character is shaped as: no glyph, no width

bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }
bool isControl(char32_t c) { return c < 0x20 && c != U'\t'; }

// Both helpers rely on the order in which TextAnchor lists its values: MiddleRight is 5, so its
// column is 5 % 3 = 2 and its row is 5 / 3 = 1.
int columnOf(TextAnchor anchor) { return static_cast<int>(anchor) % 3; }  // 0 left, 1 centre, 2 right
int rowOf(TextAnchor anchor) { return static_cast<int>(anchor) / 3; }     // 0 upper, 1 middle, 2 lower

// Keeps the faces in the font's own order, because placeLine uses a shaped glyph's face number as
// an index into font.faces().
std::unique_ptr<TextShaper> shaperFor(const Font& font) {
    std::vector<ShapingFace> faces;
    for (const auto& face : font.faces()) faces.push_back({face->data(), 0});
    return TextShaper::create(std::move(faces));
}

}  // namespace

TextLayouter::TextLayouter(const FontLibrary& fonts)
    : fonts_(fonts), shapers_{shaperFor(fonts.font(FontStyle::Normal)), shaperFor(fonts.font(FontStyle::Bold))} {}

void TextLayouter::layout(std::string_view text, const TextSettings& settings, const glm::vec2& rectSize,
                          float pixelsPerUnit, GlyphRun& out) {
    out.clear();
    decode(text);
    shape(settings.fontStyle);
    out.missing = shaped_.missing;
    const Font& font = fonts_.font(settings.fontStyle);
    // A size that is not a number passes through std::max here, since it compares false with 0,
    // and is stopped by the test below.
    const float size = settings.bestFit ? bestFitSize(font, settings, rectSize) : std::max(settings.fontSize, 0.0f);
    out.fontSize = size;
    out.tier = Font::tierFor(size * pixelsPerUnit);
    if (!(size > 0.0f) || !std::isfinite(size)) return;  // also a size that is not a number
    // Always broken again, even after best fit, whose last trial may have left the lines of
    // another size in breaks_. A width of zero or less turns wrapping off instead of putting
    // nearly every character on its own line.
    breakLines(size, settings.wrap && rectSize.x > 0.0f ? rectSize.x : std::numeric_limits<float>::infinity());
    place(font, settings, size, rectSize, out);
}

void TextLayouter::decode(std::string_view text) {
    codepoints_.clear();
    for (std::size_t position = 0; position < text.size();) codepoints_.push_back(decodeUtf8(text, position));
}

// Each paragraph is shaped on its own; a line break and the controls take no room.
void TextLayouter::shape(FontStyle style) {
    shaped_.clear();
    shapedText_.clear();
    // Replaces one character by one, so positions in the shaped text are also positions in
    // codepoints_.
    for (char32_t c : codepoints_) shapedText_.push_back(c == U'\t' ? U' ' : isControl(c) ? kNothing : c);
    TextShaper& shaper = *shapers_[style == FontStyle::Bold ? 1 : 0];
    const std::u32string_view all(shapedText_);
    std::size_t start = 0;
    // The comparison includes the end, so empty text and the empty paragraph after a final line
    // break go through the shaper as well. For "a\n" the starts are 0 and 2, and the next, 3, ends
    // the loop.
    while (start <= codepoints_.size()) {
        const std::size_t lineBreak = std::min(codepoints_.find(U'\n', start), codepoints_.size());
        shaper.shape(all.substr(start, lineBreak - start), start, shaped_);
        start = lineBreak + 1;
    }
    // Gives every code point an advance, zero where the shaper supplied none, so advance() can be
    // called for any index of the text.
    shaped_.advances.resize(codepoints_.size(), 0.0f);
    for (std::size_t i = 0; i < codepoints_.size(); ++i) {
        // Only the per-character advance is widened; the glyph's own advance stays one blank wide,
        // and placeLine must apply the same factor or the drawn text would not match the measured
        // width.
        if (codepoints_[i] == U'\t') shaped_.advances[i] *= kTabBlanks;
    }
}

// Fills each line greedily. With advances of 10 and a maximum of 45, "ab cde" overflows at "d" (40
// + 10), so the line ends at the blank with width 20 and the next one starts at "c". The blank
// broken at belongs to neither line.
void TextLayouter::breakLines(float size, float maxWidth) {
    breaks_.clear();
    const std::size_t count = codepoints_.size();
    std::size_t lineStart = 0;
    while (true) {
        float pen = 0.0f;
        float inkWidth = 0.0f;  // up to the last character that is not blank
        float widthAtBlank = 0.0f;
        std::size_t lastBlank = count;
        std::size_t i = lineStart;
        bool wrapped = false;
        for (; i < count && codepoints_[i] != U'\n'; ++i) {
            const char32_t c = codepoints_[i];
            const float step = advance(i, size);
            // Blanks may hang over the edge, and characters without an advance stay with the one
            // before them. Requiring i > lineStart leaves at least one character on a line;
            // without it, a character wider than the line would repeat the same break forever.
            if (!isBlank(c) && step > 0.0f && i > lineStart && pen + step > maxWidth + kFitTolerance) {
                // Break at the last blank; a word wider than the line is broken where it overflows.
                const bool atBlank = lastBlank != count;
                breaks_.push_back({lineStart, atBlank ? lastBlank : i, atBlank ? widthAtBlank : inkWidth});
                lineStart = atBlank ? lastBlank + 1 : i;
                wrapped = true;
                break;
            }
            if (isBlank(c)) {
                lastBlank = i;
                // The width up to the last ink, so blanks at a break do not push centred or
                // right-aligned text aside.
                widthAtBlank = inkWidth;
            }
            pen += step;
            if (!isBlank(c) && !isControl(c)) inkWidth = pen;
        }
        if (wrapped) continue;
        // Reached at a line break or at the end of the text, so empty text still yields one empty
        // line, and so does a final "\n".
        breaks_.push_back({lineStart, i, inkWidth});
        if (i >= count) return;
        lineStart = i + 1;  // past the line break
    }
}

// The first line counts from ascent to descent and each further one adds a line step. With ascent
// 0.8, descent -0.2, line height 1.2, size 10 and spacing 1, three lines take 10 + 2 * 12 = 34.
float TextLayouter::blockHeight(const Font& font, float size, float lineSpacing, std::size_t lineCount) const {
    if (lineCount == 0) return 0.0f;
    const float glyphHeight = (font.ascent() - font.descent()) * size;
    return glyphHeight + static_cast<float>(lineCount - 1) * font.lineHeight() * size * lineSpacing;
}

// Drops lines from the end and may return 0, when not even one line fits the height.
std::size_t TextLayouter::linesThatFit(const Font& font, const TextSettings& settings, float size, float height) const {
    std::size_t lines = breaks_.size();
    if (!settings.truncate) return lines;
    while (lines > 0 && blockHeight(font, size, settings.lineSpacing, lines) > height + kFitTolerance) --lines;
    return lines;
}

// Overwrites breaks_ with the lines for this trial size. The widths are checked even when
// wrapping, since a single character can be wider than the rectangle. Truncation is not
// considered: all lines must fit.
bool TextLayouter::fits(const Font& font, const TextSettings& settings, float size, const glm::vec2& rectSize) {
    const float maxWidth = settings.wrap ? rectSize.x : std::numeric_limits<float>::infinity();
    breakLines(size, maxWidth);
    if (blockHeight(font, size, settings.lineSpacing, breaks_.size()) > rectSize.y + kFitTolerance) return false;
    return std::all_of(breaks_.begin(), breaks_.end(),
                       [&](const LineBreak& line) { return line.width <= rectSize.x + kFitTolerance; });
}

// The largest whole size that fits, found by bisection; the smallest allowed when none does.
float TextLayouter::bestFitSize(const Font& font, const TextSettings& settings, const glm::vec2& rectSize) {
    // Fractional limits are rounded inwards, so 10.5 to 40.9 searches 11 to 40; a maximum below
    // the minimum leaves just the minimum.
    int low = static_cast<int>(std::ceil(std::max(settings.minSize, 1.0f)));
    int high = std::max(low, static_cast<int>(std::floor(settings.maxSize)));
    if (rectSize.x <= 0.0f || rectSize.y <= 0.0f || !fits(font, settings, static_cast<float>(low), rectSize)) {
        return static_cast<float>(low);
    }
    while (low < high) {
        // Rounds up, because low = middle would otherwise stall with two sizes left. low is always
        // a size that fits. From 10 to 13 it tries 12; if that fits it tries 13, and if that does
        // not, 12 is the answer.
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
                         GlyphRun& out) {
    const std::size_t lineCount = linesThatFit(font, settings, size, rectSize.y);
    const float height = blockHeight(font, size, settings.lineSpacing, lineCount);
    const int row = rowOf(settings.alignment);
    // The top edge of the block, measured from the bottom. For a rectangle 100 high and a block of
    // 40 it is 100, 70 or 40 for the upper, middle and lower rows.
    const float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + height) * 0.5f : height;
    const float lineStep = font.lineHeight() * size * settings.lineSpacing;
    const int column = columnOf(settings.alignment);

    float widest = 0.0f;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const LineBreak& line = breaks_[i];
        // Negative for a line wider than the rectangle: centred text then sticks out on both
        // sides, right-aligned text on the left.
        const float slack = rectSize.x - line.width;
        LaidLine laid{line.first, line.end,
                      column == 0   ? 0.0f
                      : column == 1 ? slack * 0.5f
                                    : slack,
                      line.width, top - font.ascent() * size - static_cast<float>(i) * lineStep};
        const std::size_t firstGlyph = out.glyphs.size();
        placeLine(font, size, laid, out.tier, out);
        // The recorded line start moves with its glyphs, so the two still agree.
        laid.x += keepInkInside(out.glyphs, firstGlyph, rectSize.x);
        out.lines.push_back(laid);
        widest = std::max(widest, line.width);
    }
    out.extent = glm::vec2(widest, height);
}

// A glyph's bitmap may stand a pixel or two before its pen (a "T" at the start of a line) or past
// its advance (an italic end): where the line's ink fits the box, it is moved in to stand inside.
// Returns how far the line moved.
float TextLayouter::keepInkInside(std::vector<LaidGlyph>& glyphs, std::size_t first, float width) {
    // A line of blanks, or an empty one, added no glyphs, and glyphs[first] would be past the end.
    if (first == glyphs.size()) return 0.0f;
    float low = glyphs[first].min.x, high = glyphs[first].max.x;
    for (std::size_t i = first; i < glyphs.size(); ++i) {
        low = std::min(low, glyphs[i].min.x);
        high = std::max(high, glyphs[i].max.x);
    }
    if (high - low > width) return 0.0f;
    // Ink from -1.5 to 30 in a width of 100 moves right by 1.5; ink from 60 to 102 moves left by
    // 2.
    const float shift = low < 0.0f ? -low : high > width ? width - high : 0.0f;
    for (std::size_t i = first; i < glyphs.size(); ++i) {
        glyphs[i].min.x += shift;
        glyphs[i].max.x += shift;
    }
    return shift;
}

// Unicode's rule for the display order of a line: from the highest embedding level down to the
// lowest odd one, every stretch of runs at that level or higher is reversed.
void TextLayouter::orderRuns(const LaidLine& line) {
    lineRuns_.clear();
    lineLevels_.clear();
    for (std::size_t run = 0; run < shaped_.runs.size(); ++run) {
        const ShapedRun& shapedRun = shaped_.runs[run];
        // Keeps each run that overlaps the line; a run cut by wrapping is picked up for both
        // lines, and placeLine sorts out its glyphs.
        if (shapedRun.end <= line.first || shapedRun.first >= line.end) continue;
        lineRuns_.push_back(run);
        lineLevels_.push_back(shapedRun.level);
    }
    if (lineLevels_.empty()) return;
    const std::uint8_t highest = *std::max_element(lineLevels_.begin(), lineLevels_.end());
    std::uint8_t lowestOdd = 255;
    for (std::uint8_t level : lineLevels_) {
        if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
    }
    // With levels 0 1 2 1 0 for runs A B C D E, level 2 reverses C alone and level 1 reverses B C
    // D, giving A D C B E. Without an odd level lowestOdd stays 255 and left-to-right text keeps
    // its order.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < lineRuns_.size();) {
            if (lineLevels_[i] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < lineRuns_.size() && lineLevels_[end] >= level) ++end;
            std::reverse(lineRuns_.begin() + static_cast<std::ptrdiff_t>(i),
                         lineRuns_.begin() + static_cast<std::ptrdiff_t>(end));
            // The levels are reversed along with the runs, because the next lower level looks them
            // up by the new positions.
            std::reverse(lineLevels_.begin() + static_cast<std::ptrdiff_t>(i),
                         lineLevels_.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
}

void TextLayouter::placeLine(const Font& font, float size, const LaidLine& line, std::size_t tier, GlyphRun& out) {
    orderRuns(line);
    float pen = line.x;
    for (std::size_t run : lineRuns_) {
        const ShapedRun& shapedRun = shaped_.runs[run];
        for (std::size_t g = shapedRun.glyphFirst; g < shapedRun.glyphEnd; ++g) {
            const ShapedGlyph& shapedGlyph = shaped_.glyphs[g];
            // The glyph belongs to a neighbouring line that shares this run, or is the blank at
            // the break.
            if (shapedGlyph.cluster < line.first || shapedGlyph.cluster >= line.end) continue;
            const char32_t c = codepoints_[shapedGlyph.cluster];
            const float step = c == U'\t' ? shapedGlyph.advance * kTabBlanks : shapedGlyph.advance;
            const FontFace& face = *font.faces()[shapedGlyph.face];
            const bool drawn = !isBlank(c) && !isControl(c);
            const AtlasGlyph* bitmap = drawn ? atlas_.glyph(face, shapedGlyph.glyph, tier) : nullptr;
            if (drawn && bitmap == nullptr) ++out.missing;  // the atlas is full: it is not drawn either
            if (bitmap != nullptr && bitmap->boxMax.x > bitmap->boxMin.x) {
                const glm::vec2 origin(pen + shapedGlyph.offsetX * size, line.baseline + shapedGlyph.offsetY * size);
                out.glyphs.push_back({origin + bitmap->boxMin * size, origin + bitmap->boxMax * size, bitmap->uvMin,
                                      bitmap->uvMax, shapedGlyph.cluster});
            }
            // Moves on even when nothing was drawn, so blanks take their room and a glyph the
            // atlas could not hold leaves a gap.
            pen += step * size;
        }
    }
}

}  // namespace ss
