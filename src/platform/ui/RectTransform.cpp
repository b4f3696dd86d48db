/*
 * Computes UI rectangles on demand by recursing up to the root canvas and placing each level
 * inside its parent's rectangle on the way back. The recursion carries two results together: the
 * rectangle in local space and the transform from that space to the screen. Nothing is cached, so
 * every query repeats the climb and reflects the current anchors, rotation and scale.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace ss {

namespace {

// The rectangle of `node` in its local space and that space in screen pixels (y up), found by
// walking up to the root canvas; false when the node is on no canvas.
bool resolve(const GameObject& node, Rect& rect, Affine2D& toScreen) {
    // Only a root canvas ends the climb; a nested one is placed like any other node.
    if (const Canvas* canvas = node.getComponent<Canvas>(); canvas && canvas->isRoot()) {
        rect = canvas->rectFor(canvas->screenSize());
        toScreen = canvas->toScreenFor(canvas->screenSize());
        return true;
    }
    const Transform* parent = node.transform().parent();
    Rect parentRect;
    Affine2D parentToScreen;
    if (parent == nullptr || !resolve(parent->gameObject(), parentRect, parentToScreen)) return false;
    const auto* own = node.getComponent<RectTransform>();
    const RectTransform::Placement placement = own ? own->placeIn(parentRect) : RectTransform::passThrough(parentRect);
    rect = placement.rect;
    // The rightmost transform applies first: local to parent, then parent to screen.
    toScreen = parentToScreen * placement.toParent;
    return true;
}

}  // namespace

RectTransform::Placement RectTransform::placeIn(const Rect& parentRect) const {
    const glm::vec2 anchorLow = parentRect.min() + parentRect.size() * anchorMin;
    const glm::vec2 anchorHigh = parentRect.min() + parentRect.size() * anchorMax;
    // With a parent from x = -400 to 400, anchors 0 and 1 and sizeDelta -20, the width is 800 - 20
    // = 780. A centred pivot puts the origin at 0 and the local rectangle's left edge at -390.
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 origin = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const Quat rotation = transform().localRotation();
    const Vec3 scale = transform().localScale();
    // The scaled axes are rotated in 3D and lose their z below, which is what flattens a tilted
    // rectangle.
    const Vec3 xAxis = rotation * Vec3(scale.x, 0.0f, 0.0f);
    const Vec3 yAxis = rotation * Vec3(0.0f, scale.y, 0.0f);
    return {Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
            Affine2D{glm::vec2(xAxis), glm::vec2(yAxis), origin}};
}

void RectTransform::setAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::stretchToParent() {
    setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

Rect RectTransform::parentRect() const {
    Rect rect;
    Affine2D toScreen;
    const Transform* parent = transform().parent();
    if (parent != nullptr && resolve(parent->gameObject(), rect, toScreen)) return rect;
    return Rect{};
}

Rect RectTransform::rect() const {
    Rect rect;
    Affine2D toScreen;
    if (resolve(gameObject(), rect, toScreen)) return rect;
    // Off a canvas the parent counts as empty, so the size is just sizeDelta.
    return placeIn(Rect{}).rect;
}

glm::vec2 RectTransform::localPosition() const { return placeIn(parentRect()).toParent.offset; }

// anchoredPosition enters the origin as a plain sum, so adding the difference lands exactly on the
// requested position.
void RectTransform::setLocalPosition(const glm::vec2& position) { anchoredPosition += position - localPosition(); }

bool RectTransform::localToScreen(Affine2D& out) const {
    Rect rect;
    return resolve(gameObject(), rect, out);
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
    Affine2D toScreen;
    if (!localToScreen(toScreen)) return {};
    const Rect local = rect();
    return {toScreen.apply(local.min()), toScreen.apply({local.x, local.y + local.height}), toScreen.apply(local.max()),
            toScreen.apply({local.x + local.width, local.y})};
}

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* existing = object.getComponent<RectTransform>()) return *existing;
    return object.addComponent<RectTransform>();
}

}  // namespace ss
