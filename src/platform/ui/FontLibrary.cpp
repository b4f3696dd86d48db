#include "platform/ui/FontLibrary.h"

// The one translation unit with the stb implementations; static, so they clash with no other copy.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace ss {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kAtlasMaxHeight = 2048;
constexpr int kGlyphPadding = 1;
constexpr int kSolidBlockSize = 4;

struct CodepointRange {
    char32_t first;
    char32_t last;
};

// What the game writes: ASCII, Latin-1 and Latin Extended-A (names, cultures' currency texts
// such as "zł" and "Kč"), the spaces and punctuation ICU puts in numbers (no-break and narrow
// spaces, dashes, quotes, the minus sign), currency signs, arrows and a few marks.
constexpr std::array<CodepointRange, 12> kCoveredRanges{{
    {0x0020, 0x007E},
    {0x00A0, 0x00FF},
    {0x0100, 0x017F},
    {0x2000, 0x203A},
    {0x20A0, 0x20BF},
    {0x2116, 0x2116},
    {0x2122, 0x2122},
    {0x2190, 0x2193},
    {0x2212, 0x2212},
    {0x25B2, 0x25C0},
    {0x2713, 0x2714},
    {0xFFFD, 0xFFFD},
}};

std::vector<unsigned char> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font file " + path.string() + ": " + std::strerror(errno));
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read font file " + path.string());
    return bytes;
}

// A typeface read from its file, ready to be packed.
struct LoadedFace {
    std::filesystem::path path;
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    std::vector<int> codepoints;  // the covered ones this face has
    std::array<std::vector<stbtt_packedchar>, kFontTierCount> packed;
};

LoadedFace loadFace(const std::filesystem::path& path) {
    LoadedFace face;
    face.path = path;
    face.bytes = readFile(path);
    const int offset = face.bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face.bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face.info, face.bytes.data(), offset)) {
        throw std::runtime_error("font file " + path.string() + " is not a TrueType font");
    }
    for (const CodepointRange& range : kCoveredRanges) {
        for (char32_t cp = range.first; cp <= range.last; ++cp) {
            if (stbtt_FindGlyphIndex(&face.info, static_cast<int>(cp)) != 0)
                face.codepoints.push_back(static_cast<int>(cp));
        }
    }
    if (std::find(face.codepoints.begin(), face.codepoints.end(), '?') == face.codepoints.end()) {
        throw std::runtime_error("font file " + path.string() + " has no glyph for '?'");
    }
    return face;
}

void packFace(stbtt_pack_context& context, LoadedFace& face) {
    std::array<stbtt_pack_range, kFontTierCount> ranges{};
    for (std::size_t tier = 0; tier < kFontTierCount; ++tier) {
        face.packed[tier].resize(face.codepoints.size());
        ranges[tier].font_size = STBTT_POINT_SIZE(kFontTierPixelSizes[tier]);
        ranges[tier].array_of_unicode_codepoints = face.codepoints.data();
        ranges[tier].num_chars = static_cast<int>(face.codepoints.size());
        ranges[tier].chardata_for_range = face.packed[tier].data();
    }
    if (!stbtt_PackFontRanges(&context, face.bytes.data(), 0, ranges.data(), static_cast<int>(ranges.size()))) {
        throw std::runtime_error("the glyphs of " + face.path.string() + " do not fit the glyph atlas");
    }
}

int usedHeight(const LoadedFace& face) {
    int bottom = 0;
    for (const auto& tier : face.packed) {
        for (const stbtt_packedchar& glyph : tier) bottom = std::max(bottom, static_cast<int>(glyph.y1));
    }
    return bottom;
}

}  // namespace

// Turns a packed face into the lookup tables a Font reads.
class FontBuilder {
public:
    static void build(const LoadedFace& face, const glm::vec2& atlasSize, Font& font) {
        const float emScale = stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &lineGap);
        font.ascent_ = static_cast<float>(ascent) * emScale;
        font.descent_ = static_cast<float>(descent) * emScale;
        font.lineGap_ = static_cast<float>(lineGap) * emScale;

        font.glyphs_.clear();
        font.directIndex_.assign(Font::kDirectLimit, -1);
        for (std::size_t i = 0; i < face.codepoints.size(); ++i) {
            font.glyphs_.push_back(glyphAt(face, i, emScale, atlasSize));
            const auto cp = static_cast<char32_t>(face.codepoints[i]);
            if (cp < Font::kDirectLimit) font.directIndex_[cp] = static_cast<int>(i);
        }
        const char32_t replacement = font.covers(0xFFFD) ? 0xFFFD : U'?';
        font.replacement_ = static_cast<std::size_t>(&font.glyph(replacement) - font.glyphs_.data());
        buildKerning(face, emScale, font);
    }

private:
    static FontGlyph glyphAt(const LoadedFace& face, std::size_t index, float emScale, const glm::vec2& atlasSize) {
        FontGlyph glyph;
        glyph.codepoint = static_cast<char32_t>(face.codepoints[index]);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, face.codepoints[index], &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * emScale;
        for (std::size_t tier = 0; tier < kFontTierCount; ++tier) {
            const stbtt_packedchar& packed = face.packed[tier][index];
            const float perEm = 1.0f / kFontTierPixelSizes[tier];
            AtlasGlyph& out = glyph.tiers[tier];
            out.boxMin = glm::vec2(packed.xoff, -packed.yoff2) * perEm;
            out.boxMax = glm::vec2(packed.xoff2, -packed.yoff) * perEm;
            out.uvMin = glm::vec2(packed.x0, packed.y0) / atlasSize;
            out.uvMax = glm::vec2(packed.x1, packed.y1) / atlasSize;
            glyph.visible = glyph.visible || packed.x1 > packed.x0;
        }
        return glyph;
    }

    static void buildKerning(const LoadedFace& face, float emScale, Font& font) {
        font.kerning_.assign(Font::kKernedCount * Font::kKernedCount, 0.0f);
        std::array<int, Font::kKernedCount> glyphIndex{};
        for (std::size_t i = 0; i < Font::kKernedCount; ++i) {
            glyphIndex[i] = stbtt_FindGlyphIndex(&face.info, static_cast<int>(Font::kFirstKerned + i));
        }
        for (std::size_t left = 0; left < Font::kKernedCount; ++left) {
            for (std::size_t right = 0; right < Font::kKernedCount; ++right) {
                const int kern = stbtt_GetGlyphKernAdvance(&face.info, glyphIndex[left], glyphIndex[right]);
                font.kerning_[left * Font::kKernedCount + right] = static_cast<float>(kern) * emScale;
            }
        }
    }
};

std::shared_ptr<const FontLibrary> FontLibrary::load(const std::filesystem::path& regular,
                                                     const std::filesystem::path& bold) {
    std::array<LoadedFace, 2> faces{loadFace(regular), loadFace(bold)};

    std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlasWidth) * kAtlasMaxHeight, 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, pixels.data(), kAtlasWidth, kAtlasMaxHeight, 0, kGlyphPadding, nullptr)) {
        throw std::runtime_error("cannot start packing the glyph atlas");
    }
    try {
        for (LoadedFace& face : faces) packFace(context, face);
    } catch (...) {
        stbtt_PackEnd(&context);
        throw;
    }
    stbtt_PackEnd(&context);

    // The opaque block goes under the glyphs; the atlas is cut to the power of two that holds both.
    const int solidTop = std::max(usedHeight(faces[0]), usedHeight(faces[1])) + kGlyphPadding;
    const int height = static_cast<int>(std::bit_ceil(static_cast<unsigned>(solidTop + kSolidBlockSize)));
    if (height > kAtlasMaxHeight) throw std::runtime_error("the glyph atlas has no room for its opaque block");
    for (int y = solidTop; y < solidTop + kSolidBlockSize; ++y) {
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * kAtlasWidth, kSolidBlockSize, 255);
    }

    auto library = std::shared_ptr<FontLibrary>(new FontLibrary());
    const std::size_t bytes = static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(height);
    library->atlas_ = Image::fromPixels(kAtlasWidth, height, TextureFormat::Alpha8, std::span(pixels.data(), bytes));
    const glm::vec2 atlasSize(kAtlasWidth, height);
    library->solidUv_ = glm::vec2(kSolidBlockSize * 0.5f, static_cast<float>(solidTop) + kSolidBlockSize * 0.5f) /
                        atlasSize;
    FontBuilder::build(faces[0], atlasSize, library->regular_);
    FontBuilder::build(faces[1], atlasSize, library->bold_);
    return library;
}

std::shared_ptr<const FontLibrary> FontLibrary::loadDefault() {
    return load(SLIPSTREAM_FONT_PATH, SLIPSTREAM_FONT_BOLD_PATH);
}

}  // namespace ss
