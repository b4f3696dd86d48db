#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace ss {

enum class FontStyle { Normal, Bold };

// The glyph atlas holds every glyph at a few pixel sizes ("tiers"); text picks the smallest
// tier at least as large as it is drawn, so glyphs are only ever shrunk a little.
inline constexpr std::array<float, 3> kFontTierPixelSizes{16.0f, 32.0f, 64.0f};
inline constexpr std::size_t kFontTierCount = kFontTierPixelSizes.size();

// Where one glyph's bitmap is in the atlas at one tier, and where it goes relative to the pen on
// the baseline, in em (font size 1), y up.
struct AtlasGlyph {
    glm::vec2 boxMin{0.0f};  // bottom-left of the bitmap relative to the pen
    glm::vec2 boxMax{0.0f};  // top-right
    glm::vec2 uvMin{0.0f};   // atlas coordinates of the bitmap's top-left ...
    glm::vec2 uvMax{0.0f};   // ... and bottom-right
};

struct FontGlyph {
    char32_t codepoint = 0;
    float advance = 0.0f;  // em
    bool visible = false;  // false for blanks: nothing to draw
    std::array<AtlasGlyph, kFontTierCount> tiers{};
};

// One typeface of the glyph atlas: metrics in em and the glyphs it covers. Built by FontLibrary;
// immutable afterwards, so every Text can read it.
class Font {
public:
    float ascent() const { return ascent_; }    // above the baseline, positive
    float descent() const { return descent_; }  // below the baseline, negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The glyph for a codepoint; a character the atlas lacks shows as the replacement glyph.
    const FontGlyph& glyph(char32_t codepoint) const;
    bool covers(char32_t codepoint) const;
    // Extra advance between two glyphs, in em (pairs of ASCII characters; 0 otherwise).
    float kerning(char32_t left, char32_t right) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

    static std::size_t tierFor(float pixelSize);

private:
    friend class FontBuilder;  // fills the tables at load (FontLibrary.cpp)
    static constexpr char32_t kFirstKerned = 0x20;
    static constexpr char32_t kLastKerned = 0x7E;
    static constexpr std::size_t kKernedCount = kLastKerned - kFirstKerned + 1;
    static constexpr char32_t kDirectLimit = 0x180;  // codepoints below this are found by index

    const FontGlyph* find(char32_t codepoint) const;

    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    std::vector<FontGlyph> glyphs_;  // sorted by codepoint
    std::vector<int> directIndex_;   // codepoint → index into glyphs_, -1 when absent
    std::vector<float> kerning_;     // kKernedCount × kKernedCount, em
    std::size_t replacement_ = 0;    // index of the glyph shown for missing characters
};

}  // namespace ss
