#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/FontFace.h"
#include "platform/video/Image.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ss {

// The one glyph atlas (Alpha8) of a text layouter: glyphs are rasterised into it the first time a
// text needs them, face by face and size tier by size tier, and stay for the atlas's life, so a
// layout made once stays valid. It also holds a small opaque block that untextured UI quads
// sample, so panels and text batch together. `revision` tells the owner of the texture made from
// it when to upload it again.
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    GlyphAtlas();

    const Image& image() const { return image_; }
    glm::vec2 solidUv() const { return solidUv_; }
    std::uint64_t revision() const { return revision_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

    // The glyph's place at the tier; null when the atlas has no room left for it. A blank glyph
    // has an empty box.
    const AtlasGlyph* glyph(const FontFace& face, std::uint32_t index, std::size_t tier);

private:
    struct Key {
        const FontFace* face;
        std::uint32_t glyph;
        std::size_t tier;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Shelf {
        int y;
        int height;
        int x;
    };

    // The top-left of a free w × h rectangle, or false when none is left.
    bool reserve(int width, int height, glm::ivec2& at);

    Image image_;
    glm::vec2 solidUv_{0.0f};
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace ss
