#pragma once

#include "platform/video/Image.h"

#include <cstdint>

namespace ss {

// Procedural textures, so the game ships no image files for its surfaces and sprites.
class ImageBuilder {
public:
    static Image solid(int width, int height, const glm::vec4& colour);
    // Square cells of `cellSize` pixels alternating between two colours, starting with `a` top-left.
    static Image checker(int width, int height, int cellSize, const glm::vec4& a, const glm::vec4& b);
    // From `top` at the first row to `bottom` at the last.
    static Image verticalGradient(int width, int height, const glm::vec4& top, const glm::vec4& bottom);
    // A soft round spot, white with opacity falling from the centre to zero at the edge (particles, glows).
    static Image softSpot(int size, float hardness = 0.0f);
    // `base` varied per pixel by up to ±`variation` of value noise (asphalt, grass, gravel); same seed, same image.
    static Image noise(int width, int height, const glm::vec4& base, float variation, std::uint32_t seed,
                       int featureSize = 4);
};

}  // namespace ss
