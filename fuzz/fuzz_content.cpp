// Any bytes as a content file: the loader either builds the game data or says what is wrong
// with a ContentError; it never crashes or throws anything else.
#include "content/GameContentNames.h"
#include "data/ContentError.h"
#include "data/ContentLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ss::ContentNames names = ss::gameContentNames();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ss::ContentLoader::loadText(text, "fuzz.toml", names);
    } catch (const ss::ContentError&) {
    }
    return 0;
}
