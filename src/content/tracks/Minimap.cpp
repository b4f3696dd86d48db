/*
 * Turns a circuit's centre line into two antialiased square images and keeps the mapping that made
 * them. draw() first fits the samples' x/z bounds into the square, which fixes size_, worldCentre_
 * and scale_, and only then can pixelFromWorld() place anything. The road and the start tick go
 * into separate distance fields, and the per-pixel loop turns those distances into coverage and
 * blends the colours. uvFromWorld() and worldFromUv() use the same three values as the drawing, so
 * a marker lands on the road it belongs to.
 */
#include "content/tracks/Minimap.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace ss {

namespace {

constexpr float kStartTickPixels = 1.5f;  // half the tick's thickness along the road

// Distance from pixel centres to the nearest drawn segment, filled only near the segments.
class DistanceField {
public:
    // Distances start at infinity, so a pixel no segment comes near reads as farther away than any
    // band.
    DistanceField(int size, float reach)
        : size_(size), reach_(reach), distances_(static_cast<std::size_t>(size * size), INFINITY) {}

    // Visits only the segment's bounding box grown by reach_ and clipped to the image. Keeping the
    // smaller distance lets neighbouring segments join without a seam, whatever order they are
    // added in.
    void addSegment(const glm::vec2& a, const glm::vec2& b) {
        const glm::vec2 low = glm::floor(glm::min(a, b) - reach_);
        const glm::vec2 high = glm::ceil(glm::max(a, b) + reach_);
        const glm::vec2 along = b - a;
        const float span = glm::dot(along, along);
        for (int y = std::max(0, static_cast<int>(low.y)); y < std::min(size_, static_cast<int>(high.y) + 1); ++y) {
            for (int x = std::max(0, static_cast<int>(low.x)); x < std::min(size_, static_cast<int>(high.x) + 1); ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // A segment of zero length would give 0/0 here, so it is treated as the point a.
                const float t = span > 0.0f ? math::clamp01(glm::dot(p - a, along) / span) : 0.0f;
                float& d = distances_[static_cast<std::size_t>(y * size_ + x)];
                d = std::min(d, glm::distance(p, a + along * t));
            }
        }
    }
    float at(int x, int y) const { return distances_[static_cast<std::size_t>(y * size_ + x)]; }

private:
    int size_;
    float reach_;
    std::vector<float> distances_;
};

// How much of a pixel a band of `halfWidth` covers at `distance` from its middle (antialiased).
float coverage(float distance, float halfWidth) { return math::clamp01(halfWidth + 0.5f - distance); }

// Colours are not premultiplied by alpha, hence the weighting by alpha and the division
// afterwards.
glm::vec4 over(const glm::vec4& top, const glm::vec4& bottom) {
    const float alpha = top.a + bottom.a * (1.0f - top.a);
    // Two fully transparent inputs would otherwise divide by zero.
    if (alpha <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 colour = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.0f - top.a)) / alpha;
    return {colour, alpha};
}

}  // namespace

Minimap Minimap::draw(const TrackLayout& layout) { return draw(layout, Style{}); }

Minimap Minimap::draw(const TrackLayout& layout, const Style& style) {
    if (style.size < 16) throw std::invalid_argument("Minimap: the image must be at least 16 pixels");
    glm::vec2 low{INFINITY}, high{-INFINITY};
    for (const TrackLayout::Sample& s : layout.samples()) {
        low = glm::min(low, glm::vec2(s.position.x, s.position.z));
        high = glm::max(high, glm::vec2(s.position.x, s.position.z));
    }
    Minimap map;
    map.size_ = style.size;
    // The y of this vector holds world z.
    map.worldCentre_ = (low + high) * 0.5f;
    const float outline = style.roadPixels * 0.5f + style.borderPixels;
    const float usable = static_cast<float>(style.size) - 2.0f * (style.paddingPixels + outline);
    // The longer side sets the scale for both axes, so the shape is not distorted. With the
    // default style the outline is 3 + 2 = 5 pixels and 256 - 2 * (10 + 5) = 226 are usable, so a
    // circuit 904 m long on its longer side gets 0.25 pixels per metre. The 1.0 keeps the divisor
    // above zero.
    map.scale_ = usable / std::max({high.x - low.x, high.y - low.y, 1.0f});

    DistanceField road(style.size, outline + 1.0f);
    for (std::size_t i = 0; i < layout.sampleCount(); ++i) {
        // The last pass asks for index sampleCount(), which has to yield the first sample again
        // for the band to close.
        road.addSegment(map.pixelFromWorld(layout.samples()[i].position),
                        map.pixelFromWorld(layout.sample(static_cast<long>(i) + 1).position));
    }
    // The start tick: a short bar across the band at distance 0.
    const TrackLayout::Sample& start = layout.samples().front();
    DistanceField tick(style.size, outline + 1.0f);
    // Dividing by scale_ turns the outline's pixels into metres, because the offset is made in
    // world space.
    tick.addSegment(map.pixelFromWorld(start.position - start.right * (outline / map.scale_)),
                    map.pixelFromWorld(start.position + start.right * (outline / map.scale_)));

    map.image_ = Image(style.size, style.size);
    map.border_ = Image(style.size, style.size);
    for (int y = 0; y < style.size; ++y) {
        for (int x = 0; x < style.size; ++x) {
            const float d = road.at(x, y);
            if (d > outline + 1.0f) continue;  // clear, as the images start
            const float band = coverage(d, style.roadPixels * 0.5f);
            // The border takes what the road leaves of a pixel. At d = 3.2 with the default style,
            // band is 0.3 and ring is 1 * 0.7.
            const float ring = coverage(d, outline) * (1.0f - band);
            // Multiplying by band keeps the tick off the border.
            const float mark = coverage(tick.at(x, y), kStartTickPixels) * band;
            glm::vec4 roadColour = style.roadColour;
            roadColour.a *= band;
            glm::vec4 pixel = over(roadColour, glm::vec4(glm::vec3(style.borderColour), style.borderColour.a * ring));
            glm::vec4 startColour = style.startColour;
            startColour.a *= mark;
            pixel = over(startColour, pixel);
            map.image_.setPixel(x, y, pixel);
            map.border_.setPixel(x, y, glm::vec4(glm::vec3(style.borderColour), style.borderColour.a * ring));
        }
    }
    return map;
}

// Image rows grow downwards while +z points up on the map, so z is subtracted.
glm::vec2 Minimap::pixelFromWorld(const glm::vec3& world) const {
    const float half = static_cast<float>(size_) * 0.5f;
    return {half + (world.x - worldCentre_.x) * scale_, half - (world.z - worldCentre_.y) * scale_};
}

glm::vec2 Minimap::uvFromWorld(const glm::vec3& world) const {
    return pixelFromWorld(world) / static_cast<float>(size_);
}

// Exact inverse of uvFromWorld() for x and z, so any change to the sign or centre there must be
// mirrored here. The uv (0.5, 0.5) gives worldCentre_.
glm::vec3 Minimap::worldFromUv(const glm::vec2& uv) const {
    const float half = static_cast<float>(size_) * 0.5f;
    const glm::vec2 pixel = uv * static_cast<float>(size_);
    return {worldCentre_.x + (pixel.x - half) / scale_, 0.0f, worldCentre_.y - (pixel.y - half) / scale_};
}

}  // namespace ss
