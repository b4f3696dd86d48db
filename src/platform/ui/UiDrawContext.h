#pragma once

#include "platform/ui/Affine2D.h"
#include "platform/ui/QuadWriter.h"
#include "platform/ui/Rect.h"

#include <glm/vec2.hpp>

namespace ss {

class FontLibrary;
class TextLayouter;
class Texture;

// What a graphic needs to draw itself: its rectangle, where that lands on the screen, and the
// shared text resources.
struct UiDrawContext {
    QuadWriter& quads;
    Rect rect;                   // the object's rectangle in its local space
    Affine2D toScreen;           // its local space into screen pixels (y up)
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit (for the atlas tier)
    TextLayouter& layouter;
    const Texture* atlas = nullptr;  // glyphs, and the opaque block for untextured quads
    glm::vec2 solidUv{0.0f};
};

}  // namespace ss
