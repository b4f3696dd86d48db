#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ss {

// One glyph of a shaped text: which face of the chain draws it, its index in that face, the first
// character it shows and where it goes, in em (font size 1), y up.
struct ShapedGlyph {
    std::uint32_t glyph = 0;    // index in the face; 0 is the face's missing-glyph box
    std::uint32_t face = 0;     // index into the shaper's chain of faces
    std::uint32_t cluster = 0;  // index of the first character it shows in the laid-out text
    float advance = 0.0f;       // pen movement after it
    float offsetX = 0.0f;       // from the pen: kerning marks, Thai and Arabic marks
    float offsetY = 0.0f;
};

// Characters [first, end) of the text, shaped with one face at one embedding level. The glyphs
// [glyphFirst, glyphEnd) are in visual order (right to left runs reversed), so they are drawn left
// to right with the pen moving by each advance.
struct ShapedRun {
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t glyphFirst = 0;
    std::size_t glyphEnd = 0;
    std::uint8_t level = 0;  // the bidirectional embedding level: even left to right, odd right to left
};

// A text after shaping, run by run in logical (reading) order. `advances` holds one entry per
// character: the advance of the glyphs of its cluster on the cluster's first character, 0 on the
// others, so lines can be broken between characters as if each had its own width.
struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    std::vector<ShapedRun> runs;
    std::vector<float> advances;
    std::size_t missing = 0;  // characters no face of the chain has: they show as missing-glyph boxes

    void clear() {
        glyphs.clear();
        runs.clear();
        advances.clear();
        missing = 0;
    }
};

}  // namespace ss
