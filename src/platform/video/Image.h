#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ss {

enum class TextureFormat {
    Rgba8,   // colour with opacity, 4 bytes a pixel
    Alpha8,  // coverage only, 1 byte a pixel: glyph atlases and masks; samples as white with that opacity
};

// Pixels in memory, first row at the top. Texture coordinate (0, 0) is the top-left pixel.
class Image {
public:
    Image() = default;
    // All pixels zero (transparent black).
    Image(int width, int height, TextureFormat format = TextureFormat::Rgba8);
    // Copies `pixels`, which must hold exactly width × height pixels of the format.
    static Image fromPixels(int width, int height, TextureFormat format, std::span<const std::uint8_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool empty() const { return pixels_.empty(); }
    static int bytesPerPixel(TextureFormat format) { return format == TextureFormat::Rgba8 ? 4 : 1; }

    std::span<const std::uint8_t> pixels() const { return pixels_; }
    std::span<std::uint8_t> pixels() { return pixels_; }

    // For Alpha8 images only the alpha channel is stored and read (colour reads as white).
    void setPixel(int x, int y, const glm::u8vec4& rgba);
    glm::u8vec4 pixel(int x, int y) const;
    // Colours in 0..1, clamped.
    void setPixel(int x, int y, const glm::vec4& rgba);

private:
    std::size_t offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace ss
