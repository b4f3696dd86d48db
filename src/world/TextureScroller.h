#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace ss {

// Scrolls the main texture of its renderer's own material along one texture axis (water, signs):
// the offset is game time × `scrollSpeed`, worked out afresh every frame rather than summed, so
// it shows the same at the same time whatever the frame rate.
class TextureScroller : public Component {
public:
    float scrollSpeed = 0.5f;  // texture offset per second
    Ref<Renderer> rend;

protected:
    TextureScroller() = default;
    TextureScroller(const TextureScroller&) = default;

    void start() override;
    void update() override;
    // The unit texture axis that the offset runs along.
    virtual Vec2 axis() const = 0;
};

}  // namespace ss
