#pragma once

#include "platform/ui/Font.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ss {

// The game's two styles of type, each a chain of faces: the shipped face (DejaVu Sans, Latin and
// the common signs) and the fallback faces that draw the other scripts the cultures' texts bring
// (Arabic, Thai, Japanese). Read once at start-up; the glyphs are rasterised into the atlas of
// each TextLayouter as text first needs them.
class FontLibrary {
public:
    // A fallback face in its two styles; a missing bold file is replaced by the regular one.
    struct Fallback {
        std::filesystem::path regular;
        std::filesystem::path bold;
    };

    // Throws std::runtime_error naming the file when a primary font cannot be read or is no
    // font. Fallbacks that cannot be read are left out and named in fallbackNote().
    static std::shared_ptr<const FontLibrary> load(const std::filesystem::path& regular,
                                                   const std::filesystem::path& bold,
                                                   const std::vector<Fallback>& fallbacks = {});
    // The fonts the game ships with and the fallbacks of the configured list.
    static std::shared_ptr<const FontLibrary> loadDefault();
    // The fonts the game ships with and the given fallbacks.
    static std::shared_ptr<const FontLibrary> loadShipped(const std::vector<Fallback>& fallbacks);
    // The configured list of fallback fonts: regular files, the bold ones beside them.
    static std::vector<Fallback> configuredFallbacks();

    const Font& font(FontStyle style) const { return style == FontStyle::Bold ? *bold_ : *regular_; }
    // One line on the fallback fonts that could not be loaded; empty when every one was.
    const std::string& fallbackNote() const { return fallbackNote_; }
    // True when no fallback font could be loaded at all: only Latin text reads.
    bool latinOnly() const { return regular_->faces().size() == 1; }

private:
    FontLibrary() = default;

    std::optional<Font> regular_;
    std::optional<Font> bold_;
    std::string fallbackNote_;
};

}  // namespace ss
