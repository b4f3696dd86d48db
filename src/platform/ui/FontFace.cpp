/*
 * Maps a font file into memory and answers glyph questions from it through stb_truetype. Loading
 * maps the bytes, lets stb parse them in place and works out one factor from font units to em; the
 * later metric queries multiply by that factor, and the bitmap calls multiply it further by the
 * wanted pixels per em. The parsed state points into the mapping, so the mapping is held until the
 * face is destroyed.
 */
#include "platform/ui/FontFace.h"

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
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ss {

// Kept out of the header so that the stb types stay in this translation unit; the destructor is
// defined below because unique_ptr needs the complete type there.
struct FontFace::Info {
    stbtt_fontinfo font{};
    float emScale = 0.0f;  // em per font unit
};

namespace {

// The file's bytes mapped read-only; throws naming the file when it cannot be.
std::span<const unsigned char> mapFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot read font file " + path.string() + ": " + std::strerror(errno));
    struct stat info {};
    // A mapping of length zero is an error in mmap, so an empty file is caught here and gets its
    // own message.
    const bool sized = ::fstat(fd, &info) == 0 && info.st_size > 0;
    void* mapped = sized ? ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                         : MAP_FAILED;
    // Saved before close, which may overwrite errno. Closing the descriptor does not end the
    // mapping.
    const int mapError = errno;
    ::close(fd);
    if (mapped == MAP_FAILED) {
        throw std::runtime_error("cannot read font file " + path.string() + ": " +
                                 (sized ? std::strerror(mapError) : "it is empty"));
    }
    return {static_cast<const unsigned char*>(mapped), static_cast<std::size_t>(info.st_size)};
}

}  // namespace

FontFace::~FontFace() {
    // The pointer is still null when mapping the file threw during load, and there is nothing to
    // unmap then.
    if (bytes_ != nullptr) ::munmap(const_cast<unsigned char*>(bytes_), size_);
}

std::shared_ptr<const FontFace> FontFace::load(const std::filesystem::path& path) {
    // The constructor is private, which std::make_shared could not call.
    auto face = std::shared_ptr<FontFace>(new FontFace());
    face->path_ = path;
    const std::span<const unsigned char> bytes = mapFile(path);
    // The face owns the mapping from here on, before anything is parsed, so the throw below unmaps
    // it through the destructor.
    face->bytes_ = bytes.data();
    face->size_ = bytes.size();
    face->info_ = std::make_unique<Info>();
    // Index 0 is the first font of a collection, or the font itself in a plain file; a negative
    // offset means the data was not recognised.
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes_, 0);
    if (offset < 0 || !stbtt_InitFont(&face->info_->font, face->bytes_, offset)) {
        throw std::runtime_error("font file " + path.string() + " is not a TrueType or OpenType font");
    }
    // Mapping one em to one pixel gives em per unit: with 2048 units per em, an advance of 1024
    // becomes 0.5 em.
    face->info_->emScale = stbtt_ScaleForMappingEmToPixels(&face->info_->font, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->info_->font, &ascent, &descent, &lineGap);
    face->ascent_ = static_cast<float>(ascent) * face->info_->emScale;
    face->descent_ = static_cast<float>(descent) * face->info_->emScale;
    face->lineGap_ = static_cast<float>(lineGap) * face->info_->emScale;
    return face;
}

std::uint32_t FontFace::glyphIndex(char32_t codepoint) const {
    return static_cast<std::uint32_t>(stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)));
}

float FontFace::advance(std::uint32_t glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, static_cast<int>(glyph), &advance, &bearing);
    return static_cast<float>(advance) * info_->emScale;
}

float FontFace::kerning(std::uint32_t left, std::uint32_t right) const {
    return static_cast<float>(
               stbtt_GetGlyphKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) *
           info_->emScale;
}

bool FontFace::isBlank(std::uint32_t glyph) const { return stbtt_IsGlyphEmpty(&info_->font, static_cast<int>(glyph)); }

GlyphBitmapBox FontFace::bitmapBox(std::uint32_t glyph, float pixelsPerEm) const {
    const float scale = info_->emScale * pixelsPerEm;
    GlyphBitmapBox box;
    stbtt_GetGlyphBitmapBox(&info_->font, static_cast<int>(glyph), scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

void FontFace::rasterise(std::uint32_t glyph, float pixelsPerEm, const GlyphBitmapBox& box, Image& target, int x,
                         int y) const {
    const float scale = info_->emScale * pixelsPerEm;
    // Rows are stored one byte per pixel without gaps, so in an image 2048 wide the point (5, 2)
    // is byte 4101. Nothing is clipped: the box must fit inside the target at (x, y), and must
    // come from bitmapBox with the same glyph and pixelsPerEm.
    unsigned char* origin = target.pixels().data() + static_cast<std::ptrdiff_t>(y) * target.width() + x;
    stbtt_MakeGlyphBitmap(&info_->font, origin, box.width(), box.height(), target.width(), scale, scale,
                          static_cast<int>(glyph));
}

}  // namespace ss
