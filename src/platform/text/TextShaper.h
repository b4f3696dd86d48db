#pragma once

#include "platform/text/ShapedText.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace ss {

// A font file's contents as the shaper reads them; the owner keeps the bytes for the shaper's life.
struct ShapingFace {
    std::span<const unsigned char> data;
    int collectionIndex = 0;  // the face within a collection (.ttc); 0 for a single font
};

// Turns characters into positioned glyphs of a chain of faces: picks the face that has each
// character (the first face serves Latin and the characters common to all scripts; any other
// script takes the first later face that has it), orders mixed left-to-right and right-to-left
// text, and shapes each run (Arabic letters joined, Thai and Arabic marks placed on their bases,
// kerning). One backend is built in; `create` makes it.
class TextShaper {
public:
    virtual ~TextShaper();

    // `faces` is the chain in order of preference, the first the primary face; it must not be empty.
    static std::unique_ptr<TextShaper> create(std::vector<ShapingFace> faces);

    // Shapes one paragraph (no line breaks) whose first character is character `base` of the
    // laid-out text, appending to `out`: its runs, glyphs (clusters counted from the text's start),
    // one advance per character and the characters no face has.
    virtual void shape(std::u32string_view paragraph, std::size_t base, ShapedText& out) = 0;

    // Whether some face of the chain has a glyph for the character (characters that draw nothing,
    // such as direction marks, count as covered).
    virtual bool covers(char32_t codepoint) const = 0;

protected:
    TextShaper() = default;
};

}  // namespace ss
