#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace ss::test {

// A PNG file read back as 8-bit RGBA rows, top row first: what the windowed tests use to look
// at the screenshots the game and the render device write.
struct PngFile {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes

    // Empty (no pixels, size 0 × 0) when the file is missing or is no PNG.
    static PngFile read(const std::filesystem::path& file);

    bool empty() const { return rgba.empty(); }
    std::size_t pixelCount() const { return rgba.size() / 4; }
    // The four bytes of the pixel at `index` (in row order) as one word, for telling colours apart.
    std::uint32_t pixel(std::size_t index) const;
};

}  // namespace ss::test
