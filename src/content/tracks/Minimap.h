#pragma once

#include "content/tracks/TrackLayout.h"
#include "platform/video/Image.h"

#include <glm/glm.hpp>

namespace ss {

// The HUD's map of a circuit: the centre line drawn as a road band with a border round it on a
// transparent square, and the mapping from world x/z to the image's texture coordinates, so the
// HUD can put car markers on it. North (+z) is up on the map, +x to the right.
class Minimap {
public:
    struct Style {
        int size = 256;               // pixels, square
        float roadPixels = 6.0f;      // width of the road band
        float borderPixels = 2.0f;    // of border on each side of the band
        float paddingPixels = 10.0f;  // between the circuit and the image's edges
        glm::vec4 roadColour{0.92f, 0.92f, 0.92f, 1.0f};
        glm::vec4 borderColour{0.08f, 0.08f, 0.10f, 1.0f};
        glm::vec4 startColour{0.95f, 0.20f, 0.15f, 1.0f};  // a tick across the band at the start line
    };

    static Minimap draw(const TrackLayout& layout);
    static Minimap draw(const TrackLayout& layout, const Style& style);

    // Road band with its border (for `miniMap`).
    const Image& image() const { return image_; }
    // The border alone, in the border colour (for `miniMapBorder`, drawn under or over the map).
    const Image& border() const { return border_; }

    // Texture coordinates (0, 0 top-left, 1, 1 bottom-right) of a world point; y is ignored.
    glm::vec2 uvFromWorld(const glm::vec3& world) const;
    // The world point (at height 0) shown at texture coordinates `uv`.
    glm::vec3 worldFromUv(const glm::vec2& uv) const;
    // Image pixels per world metre.
    float pixelsPerMetre() const { return scale_; }

private:
    glm::vec2 pixelFromWorld(const glm::vec3& world) const;

    Image image_;
    Image border_;
    glm::vec2 worldCentre_{0.0f};
    float scale_ = 1.0f;
    int size_ = 0;
};

}  // namespace ss
