#include "platform/ui/QuadWriter.h"

#include "platform/core/Math.h"

#include <cmath>
#include <utility>

namespace ss {

void QuadWriter::setPlacement(const Affine2D& localToScreen) {
    if (!writes_) return;
    toScreen_ = localToScreen;
    axisScale_ = glm::vec2(glm::length(localToScreen.xAxis), glm::length(localToScreen.yAxis));
    // Counter-clockwise with y up is clockwise-negative on the screen, whose y points down.
    rotation_ = -std::atan2(localToScreen.xAxis.y, localToScreen.xAxis.x) * math::kRad2Deg;
    mirrored_ = localToScreen.determinant() < 0.0f;
}

void QuadWriter::add(const glm::vec2& localMin, const glm::vec2& localMax, glm::vec2 uvMin, glm::vec2 uvMax,
                     const glm::vec4& colour, const Texture* texture) {
    if (!writes_) return;
    const glm::vec2 centre = toScreen_.apply((localMin + localMax) * 0.5f);
    const glm::vec2 size = (localMax - localMin) * axisScale_;
    // A mirrored placement turns the rectangle's top to the bottom: flip the texture to match.
    if (mirrored_) std::swap(uvMin.y, uvMax.y);
    OverlayQuad& quad = out_.emplace_back();
    quad.position = glm::vec2(centre.x - size.x * 0.5f, screenHeight_ - centre.y - size.y * 0.5f);
    quad.size = size;
    quad.uvMin = uvMin;
    quad.uvMax = uvMax;
    quad.colour = colour;
    quad.texture = texture;
    quad.rotation = rotation_;
}

}  // namespace ss
