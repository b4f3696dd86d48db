/*
 * Walks each canvas's hierarchy depth first, carrying a rectangle and its map to the screen down
 * from parent to child. At each node the enabled graphics write their quads before the children
 * are visited, so children land on top. The same walk fills the hit list, which therefore keeps
 * the drawing order.
 */
#include "platform/ui/CanvasPass.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"

#include <cmath>

namespace ss {

void CanvasPass::run(const std::vector<Canvas*>& canvases, const glm::vec2& screenPixels, const Resources& resources,
                     std::vector<OverlayQuad>& out, std::vector<HitTarget>& hits) {
    hits.clear();
    QuadWriter quads(out, screenPixels.y, resources.quads);
    Frame frame{quads, resources, hits};
    for (Canvas* canvas : canvases) {
        // Going at the end of the frame: the next frame shows nothing of it, and no press reaches it.
        if (canvas->gameObject().destroyPending()) continue;
        // Stored before the walk, so a graphic that asks the canvas for its geometry while
        // populating gets this frame's size.
        canvas->setScreenSize(screenPixels);
        visit(canvas->gameObject(), canvas->rectFor(screenPixels), canvas->toScreenFor(screenPixels), frame);
    }
}

void CanvasPass::visit(GameObject& node, const Rect& rect, const Affine2D& toScreen, Frame& frame) {
    drawGraphics(node, rect, toScreen, frame);
    for (Transform* childTransform : node.transform().children()) {
        GameObject& child = childTransform->gameObject();
        // Skipping a child here also skips everything below it, since the recursion is the only
        // way down.
        if (!child.activeSelf() || child.destroyPending() || hidesItsSubtree(child)) continue;
        const auto* own = child.getComponent<RectTransform>();
        const RectTransform::Placement placement = own ? own->placeIn(rect) : RectTransform::passThrough(rect);
        // The child's map applies first, then the parent's: with a parent of scale 2 at (640,
        // 360), a child moved by (10, 0) has its origin at (660, 360).
        visit(child, placement.rect, toScreen * placement.toParent, frame);
    }
}

// A canvas inside the drawn one that is switched off hides everything below it.
bool CanvasPass::hidesItsSubtree(const GameObject& node) {
    const auto* canvas = node.getComponent<Canvas>();
    return canvas != nullptr && !canvas->enabled();
}

void CanvasPass::drawGraphics(GameObject& node, const Rect& rect, const Affine2D& toScreen, Frame& frame) {
    bool placed = false;
    const auto& components = node.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* graphic = componentCast<Graphic>(components[i].get());
        if (graphic == nullptr || !graphic->enabled() || graphic->destroyPending()) continue;
        // Set once per node, at its first shown graphic; nodes without one leave the writer
        // untouched.
        if (!placed) {
            frame.quads.setPlacement(toScreen);
            placed = true;
        }
        // The root of the determinant is the mean scale, unaffected by rotation or mirroring:
        // scales 2 and 3 give about 2.45.
        UiDrawContext context{frame.quads,
                              rect,
                              toScreen,
                              std::sqrt(std::abs(toScreen.determinant())),
                              frame.resources.layouter,
                              frame.resources.atlas,
                              frame.resources.solidUv};
        graphic->populate(context);
        // The inverse takes a screen point back into the node's space, where it can be compared
        // with the unrotated rectangle.
        if (graphic->raycastTarget) frame.hits.push_back({Ref<GameObject>(node), rect, toScreen.inverse()});
    }
}

}  // namespace ss
