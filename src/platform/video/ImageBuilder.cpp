/*
 * Paints RGBA8 images from formulas instead of loading them. Each public function checks its
 * arguments where a division needs it, works out its constants once and hands paint a function
 * from pixel position to colour. Colours may leave 0..1 on the way, because setPixel clamps them
 * when they are stored.
 */
#include "platform/video/ImageBuilder.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ss {

namespace {

// Calls colourAt exactly once per pixel, left to right and top to bottom. noise draws a random
// number in each call, so changing this order would change its images for the same seed.
template <typename ColourAt>
Image paint(int width, int height, ColourAt colourAt) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, colourAt(x, y));
    }
    return image;
}

// A small xorshift generator: seeded, repeatable, and with no shared state.
std::uint32_t nextRandom(std::uint32_t& state) {
    // A state of zero stays zero through every shift and xor, so the caller must start from
    // another value.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

Image ImageBuilder::solid(int width, int height, const glm::vec4& colour) {
    return paint(width, height, [&](int, int) { return colour; });
}

Image ImageBuilder::checker(int width, int height, int cellSize, const glm::vec4& a, const glm::vec4& b) {
    if (cellSize <= 0)
        throw std::invalid_argument("ImageBuilder: checker cell size must be positive, got " +
                                    std::to_string(cellSize));
    // With cellSize 8, pixel (9, 3) is in cell (1, 0), an odd sum, and gets b; pixel (9, 10) is in
    // cell (1, 1) and gets a.
    return paint(width, height, [&](int x, int y) { return ((x / cellSize + y / cellSize) % 2 == 0) ? a : b; });
}

Image ImageBuilder::verticalGradient(int width, int height, const glm::vec4& top, const glm::vec4& bottom) {
    // At least 1, so an image of one row divides by 1 and shows the top colour. With 5 rows the
    // mix runs 0, 0.25, 0.5, 0.75, 1.
    const float lastRow = static_cast<float>(std::max(height - 1, 1));
    return paint(width, height, [&](int, int y) { return glm::mix(top, bottom, static_cast<float>(y) / lastRow); });
}

Image ImageBuilder::softSpot(int size, float hardness) {
    const float centre = static_cast<float>(size) * 0.5f;
    // Kept below 1 because smoothstep divides by the gap between its two edges.
    const float solidUntil = glm::clamp(hardness, 0.0f, 0.99f);
    return paint(size, size, [&](int x, int y) {
        // The half pixel measures from pixel centres, which keeps the spot symmetric: at size 4,
        // columns 0 and 3 lie at -1.5 and 1.5.
        const glm::vec2 offset{static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre};
        const float distance = glm::length(offset) / centre;
        const float falloff = 1.0f - glm::smoothstep(solidUntil, 1.0f, distance);
        // Squaring thins the outer part: a falloff of 0.5 becomes an opacity of 0.25. Corners lie
        // beyond distance 1 and get 0.
        return glm::vec4(1.0f, 1.0f, 1.0f, falloff * falloff);
    });
}

Image ImageBuilder::noise(int width, int height, const glm::vec4& base, float variation, std::uint32_t seed,
                          int featureSize) {
    if (featureSize <= 0)
        throw std::invalid_argument("ImageBuilder: noise feature size must be positive, got " +
                                    std::to_string(featureSize));
    // Random values on a coarse lattice that wraps, so the texture tiles without seams.
    const int columns = std::max(1, width / featureSize), rows = std::max(1, height / featureSize);
    std::vector<float> lattice(static_cast<std::size_t>(columns * rows));
    // Seed 0 is swapped for a fixed value, since the generator would otherwise return only zeros.
    std::uint32_t state = seed == 0 ? 0x9E3779B9u : seed;
    // The remainder is 0..2000, so lattice values run from -1 to 1 in steps of 0.001.
    for (float& value : lattice) value = static_cast<float>(nextRandom(state) % 2001u) / 1000.0f - 1.0f;
    const auto at = [&](int i, int j) {
        // Taking the remainder twice also wraps negative indices: with 4 columns, 4 becomes 0 and
        // -1 becomes 3.
        return lattice[static_cast<std::size_t>(((j % rows + rows) % rows) * columns +
                                                (i % columns + columns) % columns)];
    };
    return paint(width, height, [&](int x, int y) {
        const float fx = static_cast<float>(x) / static_cast<float>(featureSize);
        const float fy = static_cast<float>(y) / static_cast<float>(featureSize);
        const int i = static_cast<int>(fx), j = static_cast<int>(fy);
        // Smoothing the fraction flattens the blend at lattice points, so cell borders do not show
        // as creases.
        const float tx = glm::smoothstep(0.0f, 1.0f, fx - static_cast<float>(i));
        const float ty = glm::smoothstep(0.0f, 1.0f, fy - static_cast<float>(j));
        const float value =
            glm::mix(glm::mix(at(i, j), at(i + 1, j), tx), glm::mix(at(i, j + 1), at(i + 1, j + 1), tx), ty);
        // Continues the sequence that filled the lattice, one step per pixel.
        const std::uint32_t grain = nextRandom(state);
        const float fine = static_cast<float>(grain % 1001u) / 1000.0f - 0.5f;
        // The weights keep the sum within ±1: value 1 and fine 0.5 give 0.75 + 0.25, so shade
        // reaches 1 + variation at most.
        const float shade = 1.0f + variation * (0.75f * value + 0.5f * fine);
        return glm::vec4(glm::vec3(base) * shade, base.a);
    });
}

}  // namespace ss
