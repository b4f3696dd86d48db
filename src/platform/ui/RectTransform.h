#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Rect.h"

#include <glm/vec2.hpp>

#include <array>

namespace ss {

class Canvas;

// Where a UI object sits inside its parent's rectangle. Parent and children come from the
// object's Transform hierarchy; rotation and scale come from its Transform's local rotation and
// scale (a tilt about x or y shows as the flattened rectangle it would be). The UI position is
// this component's own: the Transform's local position is not used by the UI.
//
// UI spaces have y up. The anchors are fractions of the parent's rectangle (0,0 bottom-left,
// 1,1 top-right); the pivot is a fraction of this rectangle; anchoredPosition is the pivot's
// offset from the anchor point; sizeDelta is how much bigger the rectangle is than the distance
// between its anchors. Units are the canvas's units (its reference resolution).
class RectTransform : public Behaviour<RectTransform> {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // This rectangle in a parent rectangle given in the parent's local space.
    struct Placement {
        Rect rect;          // in this object's local space (origin at the pivot)
        Affine2D toParent;  // this local space into the parent's
    };
    Placement placeIn(const Rect& parentRect) const;
    // The placement of a node that has no RectTransform: the parent's rectangle, unmoved.
    static Placement passThrough(const Rect& parentRect) { return {parentRect, Affine2D{}}; }

    // Anchors, pivot and size at once; the common layouts.
    void setAnchors(const glm::vec2& min, const glm::vec2& max);
    void setAnchor(const glm::vec2& point) { setAnchors(point, point); }
    // Anchors at the parent's corners and no margins: the same rectangle as the parent.
    void stretchToParent();

    // The rectangle in local space (origin at the pivot), for the canvas's current screen.
    Rect rect() const;
    // The pivot's position relative to the parent's pivot, as a Transform's local position would be.
    glm::vec2 localPosition() const;
    void setLocalPosition(const glm::vec2& position);
    // Corners in screen pixels, origin at the bottom-left as the pointer positions are: bottom-left,
    // top-left, top-right, bottom-right. All zero when the object is on no canvas.
    std::array<glm::vec2, 4> worldCorners() const;
    // Local space into screen pixels (y up); false when the object is on no canvas.
    bool localToScreen(Affine2D& out) const;

    // The RectTransform of an object, added when it has none.
    static RectTransform& of(GameObject& object);

private:
    Rect parentRect() const;
};

}  // namespace ss
