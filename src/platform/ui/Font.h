#pragma once

#include "platform/ui/FontFace.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace ss {

enum class FontStyle { Normal, Bold };

// The glyph atlas holds glyphs at a few pixel sizes ("tiers"); text picks the smallest tier at
// least as large as it is drawn, so glyphs are only ever shrunk a little.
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
};

// One style of the game's type: a chain of faces, the shipped face first (it gives the line
// metrics and draws Latin), then the fallbacks that draw the other scripts. Immutable once built,
// so every Text can read it.
class Font {
public:
    explicit Font(std::vector<std::shared_ptr<const FontFace>> faces);

    float ascent() const { return faces_.front()->ascent(); }    // above the baseline, positive
    float descent() const { return faces_.front()->descent(); }  // below the baseline, negative
    float lineHeight() const { return ascent() - descent() + faces_.front()->lineGap(); }

    // The character's glyph in the first face that has it; a character none has shows as the
    // primary face's replacement mark.
    FontGlyph glyph(char32_t codepoint) const;
    // Whether some face of the chain has the character.
    bool covers(char32_t codepoint) const;
    // Extra advance between two characters in the primary face's kerning table, in em.
    float kerning(char32_t left, char32_t right) const;

    const std::vector<std::shared_ptr<const FontFace>>& faces() const { return faces_; }

    static std::size_t tierFor(float pixelSize);

private:
    std::vector<std::shared_ptr<const FontFace>> faces_;
};

}  // namespace ss
