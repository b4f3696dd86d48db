/*
 * Draws the race pictures and the padlock in code and hands them out as textures. Both texture
 * getters work alike: look in the engine's resources under a fixed key, and only when nothing is
 * there draw the image, upload it and store it under that key. The padlock is computed pixel by
 * pixel from signed distances, which are joined and cut with min and max and then turned into
 * alpha.
 */
#include "content/garage/GarageUiPictures.h"

#include "content/tracks/CircuitCatalogue.h"
#include "content/tracks/Minimap.h"
#include "content/tracks/TrackLayout.h"
#include "platform/core/Engine.h"
#include "platform/video/Image.h"
#include "platform/video/RenderDevice.h"
#include "platform/video/Texture.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace ss {
namespace {

// Signed distance (negative inside) to a rectangle with rounded corners, centred at `centre`.
float roundedBox(const glm::vec2& point, const glm::vec2& centre, const glm::vec2& halfSize, float radius) {
    // Moves the corner's centre of curvature to the origin. With a half size of (30, 24) and
    // radius 6, a point 40 to the right gives q = (16, -18) and a distance of 16 - 6 = 10. The
    // radius must not exceed the smaller half size.
    const glm::vec2 q = glm::abs(point - centre) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The shackle: a ring's upper half and its two legs down into the body.
float shackle(const glm::vec2& point, const glm::vec2& centre, float radius, float thickness, float legBottom) {
    const glm::vec2 fromCentre = point - centre;
    if (fromCentre.y < 0.0f) return std::abs(glm::length(fromCentre) - radius) - thickness * 0.5f;  // y grows downwards
    const float toLeg = std::abs(std::abs(fromCentre.x) - radius) - thickness * 0.5f;
    // The legs have no lower end of their own, so below legBottom the distance to that line takes
    // over and cuts them off.
    return point.y > legBottom ? std::max(toLeg, point.y - legBottom) : toLeg;
}

// Turns a distance in pixels into alpha over an edge one pixel wide: -0.5 or less gives 1, 0 gives
// 0.5, and 0.5 or more gives 0.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

std::shared_ptr<Texture> GarageUiPictures::circuitPicture(Engine& engine, std::string_view circuitId) {
    const std::string key = "Garage Circuit Picture " + std::string(circuitId);
    // Keyed by circuit and not by race, so races on the same circuit share one texture.
    if (std::shared_ptr<Texture> cached = engine.resources().find<Texture>(key)) return cached;
    const Circuit* circuit = CircuitCatalogue::find(circuitId);
    // An unknown id is not stored, so it is looked up again at each call.
    if (!circuit) return nullptr;
    Minimap::Style style;
    style.size = kRacePictureSize;
    style.roadPixels = 10.0f;
    style.borderPixels = 3.0f;
    style.paddingPixels = 22.0f;
    style.startColour = {0.99f, 0.56f, 0.17f, 1.0f};
    const Minimap map = Minimap::draw(TrackLayout::fromDesign(circuit->design), style);
    std::shared_ptr<Texture> picture = engine.video().createTexture(map.image());
    engine.resources().add(key, picture);
    return picture;
}

std::shared_ptr<Texture> GarageUiPictures::padlock(Engine& engine) {
    constexpr std::string_view kKey = "Garage Padlock";
    if (std::shared_ptr<Texture> cached = engine.resources().find<Texture>(kKey)) return cached;
    std::shared_ptr<Texture> picture = engine.video().createTexture(drawPadlock(kPadlockSize));
    engine.resources().add(std::string(kKey), picture);
    return picture;
}

// All lengths are fractions of the size, so the shape scales with it. At size 100 the body covers
// 20 to 80 across and 42 to 90 down, and the shackle's top is at 17. Needs no engine, unlike the
// texture getters.
Image GarageUiPictures::drawPadlock(int size) {
    Image image(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 bodyCentre{0.5f * s, 0.66f * s};
    const glm::vec2 bodyHalf{0.30f * s, 0.24f * s};
    const glm::vec2 shackleCentre{0.5f * s, 0.40f * s};
    const glm::vec2 keyhole{0.5f * s, 0.62f * s};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampled at the pixel's centre, hence the half.
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float body = roundedBox(p, bodyCentre, bodyHalf, 0.06f * s);
            const float ring = shackle(p, shackleCentre, 0.19f * s, 0.08f * s, bodyCentre.y);
            // The keyhole: a round top and a slot below it, cut out of the body.
            const float hole =
                std::min(glm::length(p - keyhole) - 0.06f * s,
                         roundedBox(p, keyhole + glm::vec2(0.0f, 0.07f * s), {0.025f * s, 0.07f * s}, 0.0f));
            // min joins body and shackle, and max with the negated hole then cuts the keyhole out.
            // The cut has to come last, or the join could fill it again.
            const float shape = std::max(std::min(body, ring), -hole);
            // The colour is white even where alpha is 0, so tinting and filtering bring no dark
            // fringe to the edges.
            image.setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, coverage(shape)));
        }
    }
    return image;
}

}  // namespace ss
