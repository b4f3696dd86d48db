/*
 * Draws an image as a single quad, cutting position and texture coordinates by the same fraction
 * when it is partly filled, so the picture is cropped and not squeezed.
 */
#include "platform/ui/UiImage.h"

#include "platform/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

namespace ss {

void UiImage::setFillAmount(float amount) {
    // Refused before the clamp, whose comparisons would let such a value through.
    if (std::isnan(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::populate(UiDrawContext& context) {
    const glm::vec4 drawn = drawnColour();
    const float fill = type == Type::Filled ? fillAmount_ : 1.0f;
    if (drawn.a <= 0.0f || fill <= 0.0f || !context.quads.writes()) return;

    glm::vec2 localMin = context.rect.min();
    glm::vec2 localMax = context.rect.max();
    // Without a texture both corners take the atlas's opaque spot, so the quad shows the plain
    // colour.
    glm::vec2 uvMin = texture ? glm::vec2(uvRect.x, uvRect.y) : context.solidUv;
    glm::vec2 uvMax = texture ? glm::vec2(uvRect.x + uvRect.width, uvRect.y + uvRect.height) : context.solidUv;
    if (fill < 1.0f) {
        // Local y points up but texture v points down, so the vertical cut runs the other way in v.
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        const int axis = horizontal ? 0 : 1;
        const bool fromStart = fillOrigin == FillOrigin::Start;
        const float extent = (localMax[axis] - localMin[axis]) * fill;
        const float uvExtent = (uvMax[axis] - uvMin[axis]) * fill;
        if (fromStart) {
            localMax[axis] = localMin[axis] + extent;
        } else {
            localMin[axis] = localMax[axis] - extent;
        }
        // A vertical fill of 0.25 from the start keeps the bottom quarter, which for a full
        // texture is v from 0.75 to 1.
        if (fromStart == horizontal) {
            uvMax[axis] = uvMin[axis] + uvExtent;
        } else {
            uvMin[axis] = uvMax[axis] - uvExtent;
        }
    }
    context.quads.add(localMin, localMax, uvMin, uvMax, drawn, texture ? texture.get() : context.atlas);
}

}  // namespace ss
