#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <vector>

namespace ss {

// One glyph placed in its label's rectangle: positions relative to the rectangle's bottom-left
// corner in canvas units (y up), atlas coordinates of its top-left and bottom-right, and which
// character it shows.
struct LaidGlyph {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    std::size_t character = 0;  // the first character of the decoded text it shows
};

// One line of a laid-out text: the characters [first, end) of the decoded text, where it starts,
// how wide its visible part is, and its baseline.
struct LaidLine {
    std::size_t first = 0;
    std::size_t end = 0;
    float x = 0.0f;
    float width = 0.0f;
    float baseline = 0.0f;
};

// A laid-out text, kept by its label until the text, its settings or its rectangle change.
struct GlyphRun {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float fontSize = 0.0f;    // the size used (best fit may choose it)
    std::size_t tier = 0;     // the atlas size tier the glyphs come from
    glm::vec2 extent{0.0f};   // widest line; height of the lines shown
    std::size_t missing = 0;  // glyphs no face has (drawn as boxes) or the full atlas could not take

    void clear() {
        glyphs.clear();
        lines.clear();
        fontSize = 0.0f;
        tier = 0;
        extent = glm::vec2(0.0f);
        missing = 0;
    }
};

}  // namespace ss
