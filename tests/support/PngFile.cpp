/*
 * Decodes an image file through stb_image into four bytes a pixel, whatever number of channels the
 * file itself has.
 */
#include "support/PngFile.h"

#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace ss::test {

PngFile PngFile::read(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    PngFile png;
    if (pixels == nullptr) return png;
    png.width = width;
    png.height = height;
    // Both sizes are widened before the multiplication, so the product is not computed in int.
    png.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return png;
}

std::uint32_t PngFile::pixel(std::size_t index) const {
    std::uint32_t word = 0;
    // at() throws for an index past the last pixel; the word's byte order is the machine's.
    std::memcpy(&word, &rgba.at(index * 4), sizeof word);
    return word;
}

}  // namespace ss::test
