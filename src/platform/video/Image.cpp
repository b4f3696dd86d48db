/*
 * Keeps a tightly packed byte buffer, row after row without padding, and checks sizes and
 * coordinates before touching it. Construction fixes the side lengths and format, from which the
 * buffer length follows. Reads and writes by coordinate then go through offset, which turns the
 * coordinate into a byte index or throws.
 */
#include "platform/video/Image.h"

#include <fmt/format.h>

#include <stdexcept>

namespace ss {

namespace {

// Bounds the buffer at 16384 × 16384 × 4 bytes, which is 1 GiB.
constexpr int kMaxSide = 16384;

void requireSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        throw std::invalid_argument(
            fmt::format("Image: size {}x{} is not allowed (each side must be 1 to {})", width, height, kMaxSide));
    }
}

}  // namespace

Image::Image(int width, int height, TextureFormat format) : width_(width), height_(height), format_(format) {
    // Must come before the buffer is sized: a negative side would become a huge number in the
    // unsigned casts below.
    requireSize(width, height);
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(bytesPerPixel(format)),
                   0);
}

Image Image::fromPixels(int width, int height, TextureFormat format, std::span<const std::uint8_t> pixels) {
    Image image(width, height, format);
    if (pixels.size() != image.pixels_.size()) {
        throw std::invalid_argument(fmt::format("Image: {}x{} {} pixels need {} bytes, got {}", width, height,
                                                format == TextureFormat::Rgba8 ? "RGBA8" : "Alpha8",
                                                image.pixels_.size(), pixels.size()));
    }
    image.pixels_.assign(pixels.begin(), pixels.end());
    return image;
}

std::size_t Image::offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range(fmt::format("Image: pixel ({}, {}) is outside {}x{}", x, y, width_, height_));
    }
    // At width 10 in Rgba8, pixel (3, 2) starts at byte (2 × 10 + 3) × 4 = 92.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(bytesPerPixel(format_));
}

void Image::setPixel(int x, int y, const glm::u8vec4& rgba) {
    const std::size_t at = offset(x, y);
    if (format_ == TextureFormat::Alpha8) {
        pixels_[at] = rgba.a;
        return;
    }
    for (int c = 0; c < 4; ++c) pixels_[at + static_cast<std::size_t>(c)] = rgba[c];
}

void Image::setPixel(int x, int y, const glm::vec4& rgba) {
    // Rounds to the nearest step, since a bare cast would cut off the fraction: 0.5 gives 127.5,
    // stored as 128.
    setPixel(x, y, glm::u8vec4(glm::round(glm::clamp(rgba, 0.0f, 1.0f) * 255.0f)));
}

glm::u8vec4 Image::pixel(int x, int y) const {
    const std::size_t at = offset(x, y);
    if (format_ == TextureFormat::Alpha8) return {255, 255, 255, pixels_[at]};
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

}  // namespace ss
