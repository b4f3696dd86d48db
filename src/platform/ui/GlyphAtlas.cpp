/*
 * Packs glyph bitmaps into one square image in horizontal shelves, each filled from left to right.
 * A lookup returns the cached placement or, on first use, measures the glyph, reserves a spot,
 * rasterises into it and records its box in em and its atlas coordinates. Space is never given
 * back, so earlier placements stay valid.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <functional>

namespace ss {

namespace {

constexpr int kGlyphPadding = 1;  // blank pixels around each bitmap, so smooth sampling does not bleed
constexpr int kSolidBlockSize = 4;

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    const std::size_t face = std::hash<const void*>{}(key.face);
    // The shift leaves the low eight bits to the tier, so the tiers of one glyph differ in the
    // hashed number.
    return face ^ (std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(key.glyph) << 8) | key.tier) << 1);
}

GlyphAtlas::GlyphAtlas() : image_(kSize, kSize, TextureFormat::Alpha8) {
    for (int y = 0; y < kSolidBlockSize; ++y) {
        for (int x = 0; x < kSolidBlockSize; ++x) image_.setPixel(x, y, glm::u8vec4(255));
    }
    // The centre of the block, two pixels from its edges, so smooth sampling there meets only
    // opaque pixels.
    solidUv_ = glm::vec2(kSolidBlockSize * 0.5f) / static_cast<float>(kSize);
    nextShelfY_ = kSolidBlockSize + kGlyphPadding;
}

bool GlyphAtlas::reserve(int width, int height, glm::ivec2& at) {
    const int paddedWidth = width + kGlyphPadding;
    const int paddedHeight = height + kGlyphPadding;
    // The lowest shelf that takes the glyph without wasting more than a quarter of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        // A bitmap 20 high needs 21 with padding and accepts shelves from 21 to 28 (21 + 5 + 2).
        const bool fits = shelf.height >= paddedHeight && shelf.height <= paddedHeight + paddedHeight / 4 + 2 &&
                          shelf.x + paddedWidth <= kSize;
        if (fits && (best == nullptr || shelf.height < best->height)) best = &shelf;
    }
    if (best == nullptr) {
        if (nextShelfY_ + paddedHeight > kSize || paddedWidth > kSize) return false;
        shelves_.push_back({nextShelfY_, paddedHeight, 0});
        nextShelfY_ += paddedHeight;
        best = &shelves_.back();
    }
    at = glm::ivec2(best->x, best->y);
    best->x += paddedWidth;
    return true;
}

const AtlasGlyph* GlyphAtlas::glyph(const FontFace& face, std::uint32_t index, std::size_t tier) {
    // The face is keyed by address, so it must outlive the atlas's use of it.
    const Key key{&face, index, tier};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;

    const float pixelsPerEm = kFontTierPixelSizes[tier];
    const GlyphBitmapBox box = face.bitmapBox(index, pixelsPerEm);
    AtlasGlyph placed;
    if (box.width() > 0 && box.height() > 0 && !face.isBlank(index)) {
        glm::ivec2 at(0);
        // A failure is not cached, so a later call tries again.
        if (!reserve(box.width(), box.height(), at)) return nullptr;
        face.rasterise(index, pixelsPerEm, box, image_, at.x, at.y);
        const float perEm = 1.0f / pixelsPerEm;
        // The box has y down and the result y up, so the edges swap: y0 = -12 and y1 = 4 at 16
        // pixels per em give -0.25 to 0.75.
        placed.boxMin = glm::vec2(box.x0, -box.y1) * perEm;
        placed.boxMax = glm::vec2(box.x1, -box.y0) * perEm;
        placed.uvMin = glm::vec2(at) / static_cast<float>(kSize);
        placed.uvMax = glm::vec2(at + glm::ivec2(box.width(), box.height())) / static_cast<float>(kSize);
        ++revision_;
    }
    // Blank glyphs are cached too, without a new revision since no pixel changed. The pointer
    // survives later insertions, as unordered_map does not move its elements.
    return &glyphs_.emplace(key, placed).first->second;
}

}  // namespace ss
