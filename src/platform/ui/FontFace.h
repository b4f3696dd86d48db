#pragma once

#include "platform/video/Image.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace ss {

// Where a glyph's bitmap goes relative to the pen on the baseline, in pixels, y down (as rasterised).
struct GlyphBitmapBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// One typeface read from its file (TrueType or OpenType, the first face of a collection): its
// metrics in em, its character map and the rasteriser of its glyphs. Immutable once loaded.
class FontFace {
public:
    // Throws std::runtime_error naming the file when it cannot be read or holds no font.
    static std::shared_ptr<const FontFace> load(const std::filesystem::path& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::span<const unsigned char> data() const { return {bytes_, size_}; }

    float ascent() const { return ascent_; }    // above the baseline, positive, em
    float descent() const { return descent_; }  // below the baseline, negative, em
    float lineGap() const { return lineGap_; }

    // The glyph of a character; 0 (the missing-glyph box) when the face lacks it.
    std::uint32_t glyphIndex(char32_t codepoint) const;
    float advance(std::uint32_t glyph) const;  // em
    // Extra advance between two glyphs from the face's kerning table, em.
    float kerning(std::uint32_t left, std::uint32_t right) const;
    bool isBlank(std::uint32_t glyph) const;

    GlyphBitmapBox bitmapBox(std::uint32_t glyph, float pixelsPerEm) const;
    // Rasterises the glyph's coverage into the Alpha8 image with the box's top-left at (x, y).
    void rasterise(std::uint32_t glyph, float pixelsPerEm, const GlyphBitmapBox& box, Image& target, int x,
                   int y) const;

private:
    struct Info;
    FontFace() = default;

    std::filesystem::path path_;
    // The file mapped read-only: the large collections (CJK, some 20 MB a style) cost memory only
    // for the pages a lookup touches.
    const unsigned char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::unique_ptr<Info> info_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
};

}  // namespace ss
