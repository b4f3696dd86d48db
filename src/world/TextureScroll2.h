#pragma once

#include "world/TextureScroller.h"

namespace ss {

// Scrolls its renderer's texture along the second texture axis: offset (0, time × scrollSpeed).
class TextureScroll2 : public Behaviour<TextureScroll2, TextureScroller> {
protected:
    Vec2 axis() const override { return {0.0f, 1.0f}; }
};

}  // namespace ss
