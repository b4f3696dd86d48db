/*
 * Builds the regular and bold chains side by side: the primary faces must load, while each
 * fallback is tried as a pair and may fail. The default path splits the configured colon-separated
 * list, looks for a bold file beside each regular one and hands the pairs to the same load as
 * everything else. Failures are gathered into a single note, worded by whether any fallback made
 * it into the chains.
 */
#include "platform/ui/FontLibrary.h"

#include <string_view>
#include <system_error>
#include <utility>

namespace ss {

namespace {

// "NotoSansThai-Regular.ttf" has its bold style in "NotoSansThai-Bold.ttf".
std::filesystem::path boldBeside(const std::filesystem::path& regular) {
    std::string name = regular.filename().string();
    const std::size_t at = name.find("Regular");
    // A name without "Regular" has no bold counterpart to derive, so the file serves both styles.
    if (at == std::string::npos) return regular;
    name.replace(at, std::string_view("Regular").size(), "Bold");
    std::error_code error;
    const std::filesystem::path bold = regular.parent_path() / name;
    // With an error code, exists reports a failed check as false instead of throwing, which also
    // ends in the regular file.
    return std::filesystem::exists(bold, error) ? bold : regular;
}

std::vector<std::filesystem::path> splitList(std::string_view list) {
    std::vector<std::filesystem::path> paths;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        // Empty entries are skipped, so "a::b:" gives a and b. For the last entry colon is npos,
        // and substr then takes the rest.
        if (colon != 0) paths.emplace_back(list.substr(0, colon));
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return paths;
}

}  // namespace

std::vector<FontLibrary::Fallback> FontLibrary::configuredFallbacks() {
    std::vector<Fallback> fallbacks;
    for (const std::filesystem::path& regular : splitList(SLIPSTREAM_FALLBACK_FONTS)) {
        fallbacks.push_back({regular, boldBeside(regular)});
    }
    return fallbacks;
}

std::shared_ptr<const FontLibrary> FontLibrary::load(const std::filesystem::path& regular,
                                                     const std::filesystem::path& bold,
                                                     const std::vector<Fallback>& fallbacks) {
    std::vector<std::shared_ptr<const FontFace>> regularFaces{FontFace::load(regular)};
    std::vector<std::shared_ptr<const FontFace>> boldFaces{FontFace::load(bold)};
    std::string missing;
    for (const Fallback& fallback : fallbacks) {
        try {
            auto regularFace = FontFace::load(fallback.regular);
            // Equal paths share one face, so the file is mapped once. Both styles load before
            // either is appended; a failing bold file therefore drops the whole pair and the two
            // chains keep equal length.
            auto boldFace = fallback.bold == fallback.regular ? regularFace : FontFace::load(fallback.bold);
            regularFaces.push_back(std::move(regularFace));
            boldFaces.push_back(std::move(boldFace));
        } catch (const std::runtime_error&) {
            missing += (missing.empty() ? "" : ", ") + fallback.regular.string();
        }
    }

    auto library = std::shared_ptr<FontLibrary>(new FontLibrary());
    library->regular_.emplace(std::move(regularFaces));
    library->bold_.emplace(std::move(boldFaces));
    // latinOnly reads the regular chain, so this has to follow the emplace calls. A caller that
    // asked for no fallbacks gets no note.
    if (!fallbacks.empty() && library->latinOnly()) {
        library->fallbackNote_ = "no fallback font found (looked for " + missing +
                                 "): only Latin text can be shown, other scripts show as boxes";
    } else if (!missing.empty()) {
        library->fallbackNote_ = "fallback fonts not found: " + missing + "; their scripts show as boxes";
    }
    return library;
}

std::shared_ptr<const FontLibrary> FontLibrary::loadDefault() { return loadShipped(configuredFallbacks()); }

std::shared_ptr<const FontLibrary> FontLibrary::loadShipped(const std::vector<Fallback>& fallbacks) {
    return load(SLIPSTREAM_FONT_PATH, SLIPSTREAM_FONT_BOLD_PATH, fallbacks);
}

}  // namespace ss
