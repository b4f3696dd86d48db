#pragma once

#include "platform/ui/Affine2D.h"
#include "platform/video/OverlayQuad.h"

#include <glm/glm.hpp>

#include <vector>

namespace ss {

// Turns rectangles in one UI object's local space into overlay quads: screen pixels from the
// top-left, rotated and mirrored as the object's placement says.
class QuadWriter {
public:
    // `writes` false: a writer for a pass that only lays out (for a device that shows no frames),
    // whose rectangles go nowhere.
    QuadWriter(std::vector<OverlayQuad>& out, float screenHeight, bool writes = true)
        : out_(out), screenHeight_(screenHeight), writes_(writes) {}

    bool writes() const { return writes_; }

    // The local space of the object whose rectangles follow, into screen pixels (y up).
    void setPlacement(const Affine2D& localToScreen);
    // A rectangle from `localMin` (bottom-left) to `localMax` (top-right); the texture's uvMin
    // shows at its top-left corner.
    void add(const glm::vec2& localMin, const glm::vec2& localMax, glm::vec2 uvMin, glm::vec2 uvMax,
             const glm::vec4& colour, const Texture* texture);

    std::size_t quadCount() const { return out_.size(); }

private:
    std::vector<OverlayQuad>& out_;
    float screenHeight_;
    bool writes_;
    Affine2D toScreen_;
    glm::vec2 axisScale_{1.0f};
    float rotation_ = 0.0f;  // clockwise degrees on screen
    bool mirrored_ = false;
};

}  // namespace ss
