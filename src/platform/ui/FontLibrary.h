#pragma once

#include "platform/ui/Font.h"
#include "platform/video/Image.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>

namespace ss {

// The game's two typefaces and the one glyph atlas (Alpha8) that holds them both, built once at
// start-up: ASCII, Latin-1, Latin Extended-A, the common punctuation and the currency signs (so
// that every culture's money reads), each at every size tier. The atlas also holds a small opaque
// block that untextured UI quads sample, so panels and text batch together.
//
// The atlas lives in memory; the UI system makes the texture from it on its render device.
class FontLibrary {
public:
    // Throws std::runtime_error naming the file when a font cannot be read or is no TrueType font.
    static std::shared_ptr<const FontLibrary> load(const std::filesystem::path& regular,
                                                   const std::filesystem::path& bold);
    // The fonts the game ships with (DejaVu Sans and DejaVu Sans Bold).
    static std::shared_ptr<const FontLibrary> loadDefault();

    const Font& font(FontStyle style) const { return style == FontStyle::Bold ? bold_ : regular_; }
    const Image& atlas() const { return atlas_; }
    // Atlas coordinate inside the opaque block.
    glm::vec2 solidUv() const { return solidUv_; }

private:
    FontLibrary() = default;

    Font regular_;
    Font bold_;
    Image atlas_;
    glm::vec2 solidUv_{0.0f};
};

}  // namespace ss
