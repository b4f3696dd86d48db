#include "platform/text/TextShaper.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace ss {

namespace {

bool drawsNothing(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool isMark(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_MN_MASK | U_GC_ME_MASK | U_GC_MC_MASK)) != 0;
}

UScriptCode scriptOf(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    return U_SUCCESS(status) ? script : USCRIPT_COMMON;
}

// Characters that belong to no script of their own: spaces, digits, punctuation, signs.
bool isCommon(char32_t c) {
    const UScriptCode script = scriptOf(c);
    return script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
}

// HarfBuzz for shaping, ICU's bidirectional algorithm for the order of runs.
class HarfBuzzShaper final : public TextShaper {
public:
    explicit HarfBuzzShaper(std::vector<ShapingFace> faces);
    ~HarfBuzzShaper() override;
    HarfBuzzShaper(const HarfBuzzShaper&) = delete;
    HarfBuzzShaper& operator=(const HarfBuzzShaper&) = delete;

    void shape(std::u32string_view paragraph, std::size_t base, ShapedText& out) override;
    bool covers(char32_t codepoint) const override;

private:
    struct Face {
        hb_font_t* font = nullptr;
        float emPerUnit = 1.0f;
    };

    bool has(std::size_t face, char32_t c) const;
    std::uint32_t firstFaceWith(char32_t c, bool primaryFirst) const;
    void findLevels(std::u32string_view paragraph);
    void findFaces(std::u32string_view paragraph);
    void shapeRun(std::u32string_view paragraph, std::size_t base, std::size_t first, std::size_t end, ShapedText& out);

    std::vector<Face> faces_;
    hb_buffer_t* buffer_ = nullptr;
    UBiDi* bidi_ = nullptr;
    std::u16string utf16_;
    std::vector<std::uint8_t> levels_;
    std::vector<std::uint32_t> faceOf_;
};

HarfBuzzShaper::HarfBuzzShaper(std::vector<ShapingFace> faces) : buffer_(hb_buffer_create()), bidi_(ubidi_open()) {
    if (faces.empty()) throw std::invalid_argument("text shaping needs at least one face");
    for (const ShapingFace& face : faces) {
        hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face.data.data()),
                                         static_cast<unsigned>(face.data.size()), HB_MEMORY_MODE_READONLY, nullptr,
                                         nullptr);
        hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face.collectionIndex));
        hb_blob_destroy(blob);
        const auto upem = static_cast<int>(hb_face_get_upem(hbFace));
        hb_font_t* font = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
        hb_font_set_scale(font, upem, upem);
        faces_.push_back({font, 1.0f / static_cast<float>(upem)});
    }
}

HarfBuzzShaper::~HarfBuzzShaper() {
    for (const Face& face : faces_) hb_font_destroy(face.font);
    hb_buffer_destroy(buffer_);
    ubidi_close(bidi_);
}

bool HarfBuzzShaper::has(std::size_t face, char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(faces_[face].font, c, &glyph) != 0;
}

bool HarfBuzzShaper::covers(char32_t codepoint) const {
    if (drawsNothing(codepoint)) return true;
    for (std::size_t face = 0; face < faces_.size(); ++face) {
        if (has(face, codepoint)) return true;
    }
    return false;
}

// The first face that has the character, the primary one tried first or last.
std::uint32_t HarfBuzzShaper::firstFaceWith(char32_t c, bool primaryFirst) const {
    if (primaryFirst && has(0, c)) return 0;
    for (std::size_t face = 1; face < faces_.size(); ++face) {
        if (has(face, c)) return static_cast<std::uint32_t>(face);
    }
    return 0;  // the primary face: its own glyph, or its missing-glyph box when no face has one
}

void HarfBuzzShaper::findLevels(std::u32string_view paragraph) {
    levels_.assign(paragraph.size(), 0);
    utf16_.clear();
    bool anyRightToLeft = false;
    for (char32_t c : paragraph) {
        const auto direction = u_charDirection(static_cast<UChar32>(c));
        anyRightToLeft = anyRightToLeft || direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC ||
                         direction == U_RIGHT_TO_LEFT_EMBEDDING || direction == U_RIGHT_TO_LEFT_OVERRIDE ||
                         direction == U_RIGHT_TO_LEFT_ISOLATE;
        if (c > 0xFFFF) {
            utf16_.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            utf16_.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            utf16_.push_back(static_cast<char16_t>(c));
        }
    }
    if (!anyRightToLeft) return;  // all left to right: level 0 throughout
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi_, utf16_.data(), static_cast<int32_t>(utf16_.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    const UBiDiLevel* levels = U_SUCCESS(status) ? ubidi_getLevels(bidi_, &status) : nullptr;
    if (levels == nullptr || U_FAILURE(status)) return;
    std::size_t unit = 0;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        levels_[i] = levels[unit];
        unit += paragraph[i] > 0xFFFF ? 2 : 1;
    }
}

// The primary face draws Latin; every other script takes the first later face that has it, so the
// shipped font's rough coverage of other scripts is not used. Characters of no script stay with
// the face of the script they stand in ("ر.س." keeps its dots in the Arabic face), marks and
// invisible controls with the character before them; a sign only a fallback has ("￥") takes that
// face for itself alone.
void HarfBuzzShaper::findFaces(std::u32string_view paragraph) {
    faceOf_.resize(paragraph.size());
    std::uint32_t scriptFace = 0;  // the face of the last character with a script of its own
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const char32_t c = paragraph[i];
        if (i > 0 && (isMark(c) || drawsNothing(c))) {
            faceOf_[i] = faceOf_[i - 1];
        } else if (isCommon(c)) {
            faceOf_[i] = has(scriptFace, c) ? scriptFace : firstFaceWith(c, true);
        } else {
            faceOf_[i] = firstFaceWith(c, scriptOf(c) == USCRIPT_LATIN);
            scriptFace = faceOf_[i];
        }
    }
}

void HarfBuzzShaper::shape(std::u32string_view paragraph, std::size_t base, ShapedText& out) {
    if (out.advances.size() < base + paragraph.size()) out.advances.resize(base + paragraph.size(), 0.0f);
    if (paragraph.empty()) return;
    findLevels(paragraph);
    findFaces(paragraph);
    std::size_t first = 0;
    for (std::size_t i = 1; i <= paragraph.size(); ++i) {
        if (i == paragraph.size() || faceOf_[i] != faceOf_[first] || levels_[i] != levels_[first]) {
            shapeRun(paragraph, base, first, i, out);
            first = i;
        }
    }
}

void HarfBuzzShaper::shapeRun(std::u32string_view paragraph, std::size_t base, std::size_t first, std::size_t end,
                              ShapedText& out) {
    const Face& face = faces_[faceOf_[first]];
    hb_buffer_clear_contents(buffer_);
    // The whole paragraph goes in as context, so letters join across the edges of the run.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(paragraph.data()),
                        static_cast<int>(paragraph.size()), static_cast<unsigned>(first),
                        static_cast<int>(end - first));
    hb_buffer_set_direction(buffer_, levels_[first] % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(face.font, buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, nullptr);
    ShapedRun run{base + first, base + end, out.glyphs.size(), out.glyphs.size(), levels_[first]};
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t cluster = infos[i].cluster;
        const ShapedGlyph glyph{infos[i].codepoint,
                                faceOf_[first],
                                static_cast<std::uint32_t>(base + cluster),
                                static_cast<float>(positions[i].x_advance) * face.emPerUnit,
                                static_cast<float>(positions[i].x_offset) * face.emPerUnit,
                                static_cast<float>(positions[i].y_offset) * face.emPerUnit};
        if (glyph.glyph == 0 && !drawsNothing(paragraph[cluster])) ++out.missing;
        out.advances[base + cluster] += glyph.advance;
        out.glyphs.push_back(glyph);
    }
    run.glyphEnd = out.glyphs.size();
    out.runs.push_back(run);
}

}  // namespace

std::unique_ptr<TextShaper> TextShaper::create(std::vector<ShapingFace> faces) {
    return std::make_unique<HarfBuzzShaper>(std::move(faces));
}

}  // namespace ss
