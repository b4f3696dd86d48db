/*
 * Answers glyph, kerning and size-tier queries from tables filled at load. Low codepoints are
 * found by direct index and the rest by binary search, and glyph falls back to the replacement
 * entry when both fail.
 */
#include "platform/ui/Font.h"

#include <algorithm>

namespace ss {

std::size_t Font::tierFor(float pixelSize) {
    // The tiers ascend, so the first that fits is the smallest: 20 pixels picks 32. Sizes above 64
    // fit none and use the last tier, enlarged.
    for (std::size_t tier = 0; tier < kFontTierCount; ++tier) {
        if (kFontTierPixelSizes[tier] >= pixelSize) return tier;
    }
    return kFontTierCount - 1;
}

const FontGlyph* Font::find(char32_t codepoint) const {
    if (codepoint < kDirectLimit) {
        const int index = directIndex_[codepoint];
        return index < 0 ? nullptr : &glyphs_[static_cast<std::size_t>(index)];
    }
    const auto found = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                                        [](const FontGlyph& glyph, char32_t value) { return glyph.codepoint < value; });
    return found != glyphs_.end() && found->codepoint == codepoint ? &*found : nullptr;
}

const FontGlyph& Font::glyph(char32_t codepoint) const {
    const FontGlyph* found = find(codepoint);
    return found ? *found : glyphs_[replacement_];
}

bool Font::covers(char32_t codepoint) const { return find(codepoint) != nullptr; }

float Font::kerning(char32_t left, char32_t right) const {
    if (left < kFirstKerned || left > kLastKerned || right < kFirstKerned || right > kLastKerned) return 0.0f;
    // Rows are left characters, columns right ones: 'A' then 'V' is 33 * 95 + 54 = 3189.
    return kerning_[(left - kFirstKerned) * kKernedCount + (right - kFirstKerned)];
}

}  // namespace ss
