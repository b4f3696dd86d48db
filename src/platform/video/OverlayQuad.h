#pragma once

#include "platform/video/Texture.h"

#include <glm/glm.hpp>

namespace ss {

// A screen-space rectangle drawn over the 3D view: UI panels, images, text glyphs, fades.
// Positions are in drawable pixels from the top-left corner of the screen.
struct OverlayQuad {
    glm::vec2 position{0.0f};  // top-left corner before rotation
    glm::vec2 size{0.0f};
    glm::vec2 uvMin{0.0f};   // texture coordinates at the top-left ...
    glm::vec2 uvMax{1.0f};   // ... and bottom-right corners
    glm::vec4 colour{1.0f};  // sRGB with opacity; multiplies the texture
    // None: plain colour. An Alpha8 texture (glyph atlas) gives coverage, tinted by the colour.
    const Texture* texture = nullptr;
    int order = 0;             // greater orders are drawn later, on top; equal orders keep submission order
    float rotation = 0.0f;     // degrees, clockwise on screen about the pivot
    glm::vec2 pivot{0.5f};     // fractions of the size from the top-left
    bool clipped = false;      // when set, only the part inside `clipRect` shows
    glm::vec4 clipRect{0.0f};  // x, y, width, height in pixels from the top-left
};

}  // namespace ss
