#pragma once

#include "platform/ui/HitTarget.h"
#include "platform/ui/QuadWriter.h"
#include "platform/video/OverlayQuad.h"

#include <glm/vec2.hpp>

#include <vector>

namespace ss {

class Canvas;
class GameObject;
class TextLayouter;
class Texture;

// Draws canvases into overlay quads: each canvas's shown objects in hierarchy order (parents
// before children, earlier siblings first), placing each rectangle in its parent's and handing
// it to its graphics. It also records the raycast graphics in drawing order for the pointer.
// Keeps its working lists between frames.
class CanvasPass {
public:
    struct Resources {
        TextLayouter& layouter;
        const Texture* atlas = nullptr;
        glm::vec2 solidUv{0.0f};
        bool quads = true;  // false: lay out and find the hit targets only, for a device that shows nothing
    };

    // `canvases` in drawing order. Replaces `hits`; appends to `out`.
    void run(const std::vector<Canvas*>& canvases, const glm::vec2& screenPixels, const Resources& resources,
             std::vector<OverlayQuad>& out, std::vector<HitTarget>& hits);

private:
    struct Frame {
        QuadWriter& quads;
        const Resources& resources;
        std::vector<HitTarget>& hits;
    };

    void visit(GameObject& node, const Rect& rect, const Affine2D& toScreen, Frame& frame);
    static bool hidesItsSubtree(const GameObject& node);
    static void drawGraphics(GameObject& node, const Rect& rect, const Affine2D& toScreen, Frame& frame);
};

}  // namespace ss
