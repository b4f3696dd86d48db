/*
 * Looks up the renderer once at start, then overwrites its material's texture offset every frame;
 * without a renderer, nothing happens.
 */
#include "world/TextureScroller.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ss {

void TextureScroller::start() { rend = getComponent<Renderer>(); }

void TextureScroller::update() {
    Renderer* renderer = rend.get();
    if (!renderer) return;
    const float offset = static_cast<float>(engine().time().time()) * scrollSpeed;
    renderer->material().textureOffset = axis() * offset;
}

}  // namespace ss
