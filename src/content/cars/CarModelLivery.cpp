#include "content/cars/CarModelLivery.h"

#include <array>

namespace ss {

namespace {

// Ordered in pairs of strong contrast, as opponents in neighbouring slots share a body.
constexpr std::array<glm::vec3, 12> kPaints = {{
    {0.80f, 0.08f, 0.08f},  // red
    {0.92f, 0.92f, 0.90f},  // white
    {0.08f, 0.25f, 0.75f},  // blue
    {0.95f, 0.78f, 0.10f},  // yellow
    {0.10f, 0.55f, 0.22f},  // green
    {0.06f, 0.06f, 0.07f},  // black
    {0.95f, 0.45f, 0.05f},  // orange
    {0.62f, 0.64f, 0.68f},  // silver
    {0.45f, 0.12f, 0.60f},  // purple
    {0.05f, 0.60f, 0.62f},  // teal
    {0.55f, 0.85f, 0.12f},  // lime
    {0.85f, 0.10f, 0.50f},  // magenta
}};

constexpr std::array<glm::vec3, 4> kRims = {{
    {0.75f, 0.76f, 0.78f},  // silver
    {0.08f, 0.08f, 0.09f},  // black
    {0.80f, 0.65f, 0.25f},  // gold
    {0.30f, 0.32f, 0.35f},  // gunmetal
}};

constexpr std::array<glm::vec3, 3> kCallipers = {{
    {0.85f, 0.10f, 0.08f},  // red
    {0.95f, 0.80f, 0.10f},  // yellow
    {0.15f, 0.15f, 0.16f},  // black
}};

constexpr std::array<glm::vec3, 5> kGlows = {{
    {0.1f, 0.9f, 1.0f},  // cyan
    {1.0f, 0.2f, 0.9f},  // pink
    {0.4f, 1.0f, 0.2f},  // green
    {1.0f, 0.5f, 0.1f},  // amber
    {0.3f, 0.4f, 1.0f},  // blue
}};

constexpr glm::vec3 kWhite{0.95f, 0.95f, 0.95f};
constexpr glm::vec3 kBlack{0.05f, 0.05f, 0.05f};
constexpr float kGlowOpacity = 0.1f;

float luminance(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

template <std::size_t N>
const glm::vec3& cycled(const std::array<glm::vec3, N>& list, std::size_t index) {
    return list[index % N];
}

}  // namespace

CarModelLivery CarModelLivery::forOpponent(std::size_t index) {
    // Past the first twelve the colours come round again with the pairs moved on by one, so a
    // car differs from the one twelve places before it and neighbours still contrast.
    const std::size_t round = index / kPaints.size();
    const glm::vec3 paint = cycled(kPaints, index + 2 * round);

    CarModelLivery livery;
    livery.paint = {paint, 1.0f};
    // Every other car wears a centre stripe that stands out from its paint.
    livery.striped = index % 2 == 1;
    livery.stripe = {luminance(paint) > 0.45f ? kBlack : kWhite, 1.0f};
    livery.rim = {cycled(kRims, index), 1.0f};
    livery.calliper = {cycled(kCallipers, index), 1.0f};
    livery.glass = {0.08f, 0.1f, 0.12f, index % 3 == 0 ? 0.45f : 0.6f};
    livery.glow = {cycled(kGlows, index), kGlowOpacity};
    return livery;
}

}  // namespace ss
