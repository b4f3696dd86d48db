/*
 * Resolves characters along the chain of faces, where the first face that has a glyph wins, so the
 * order given to the constructor decides which face draws a character. Kerning asks the first face
 * alone.
 */
#include "platform/ui/Font.h"

#include <stdexcept>
#include <utility>

namespace ss {

Font::Font(std::vector<std::shared_ptr<const FontFace>> faces) : faces_(std::move(faces)) {
    if (faces_.empty() || !faces_.front()) throw std::invalid_argument("a font needs its primary face");
}

std::size_t Font::tierFor(float pixelSize) {
    // The sizes ascend, so the first hit is the smallest that suffices: 20 gives tier 1 (32).
    // Above 64 the last tier is stretched.
    for (std::size_t tier = 0; tier < kFontTierCount; ++tier) {
        if (kFontTierPixelSizes[tier] >= pixelSize) return tier;
    }
    return kFontTierCount - 1;
}

FontGlyph Font::glyph(char32_t codepoint) const {
    for (const auto& face : faces_) {
        if (const std::uint32_t index = face->glyphIndex(codepoint); index != 0) {
            return {codepoint, face->advance(index), !face->isBlank(index)};
        }
    }
    const FontFace& primary = *faces_.front();
    // This is 0 when the primary face lacks U+FFFD too, and the missing-glyph box is then
    // measured.
    const std::uint32_t replacement = primary.glyphIndex(U'\uFFFD');
    return {U'\uFFFD', primary.advance(replacement), !primary.isBlank(replacement)};
}

bool Font::covers(char32_t codepoint) const {
    for (const auto& face : faces_) {
        if (face->glyphIndex(codepoint) != 0) return true;
    }
    return false;
}

float Font::kerning(char32_t left, char32_t right) const {
    const FontFace& primary = *faces_.front();
    return primary.kerning(primary.glyphIndex(left), primary.glyphIndex(right));
}

}  // namespace ss
