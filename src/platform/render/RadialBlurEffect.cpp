/*
 * Looks its camera up once on joining, then offers a blur ranked by that camera's depth each time
 * it is collected.
 */
#include "platform/render/RadialBlurEffect.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameCollector.h"

#include <algorithm>

namespace ss {

void RadialBlurEffect::joinSystems() {
    camera_ = gameObject().getComponent<Camera>();
    // This override replaces the base version, so without the call the blur would not enter the
    // renderer's live set.
    RenderComponent::joinSystems();
}

void RadialBlurEffect::collect(FrameCollector& collector) {
    const Camera* camera = camera_.get();
    if (!camera || camera->destroyPending() || !camera->isActiveAndEnabled()) return;
    collector.offerRadialBlur({true, std::clamp(strength, 0.0f, 1.0f), centre}, camera->depth);
}

}  // namespace ss
