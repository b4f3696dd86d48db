#pragma once

#include "world/TextureScroller.h"

namespace ss {

// Scrolls its renderer's texture along the first texture axis: offset (time × scrollSpeed, 0).
class TextureScroll : public Behaviour<TextureScroll, TextureScroller> {
protected:
    Vec2 axis() const override { return {1.0f, 0.0f}; }
};

}  // namespace ss
