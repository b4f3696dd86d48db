/*
 * Offers a blur, its strength held to 0..1, at the depth of the first running camera on its own
 * object, or nothing without one.
 */
#include "platform/render/RadialBlurEffect.h"

#include "platform/render/Camera.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/SceneWalk.h"

#include <algorithm>

namespace ss {

void RadialBlurEffect::collect(FrameCollector& collector) {
    SceneWalk::runningComponents<Camera>(gameObject(), [&](const Camera& camera) {
        collector.offerRadialBlur({true, std::clamp(strength, 0.0f, 1.0f), centre}, camera.depth);
        return false;
    });
}

}  // namespace ss
