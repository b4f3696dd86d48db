#include "vehicle/SkidTrail.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/TrailRenderer.h"

namespace ss {

void SkidTrail::update() {
    if (detached_ || !hangsUnderDetachedParent()) return;
    detached_ = true;
    stopDrawing();
    engine().destroy(gameObject(), m_PersistTime);
}

bool SkidTrail::hangsUnderDetachedParent() const {
    // A wheel is a child of its car; the detached holder is a root of the scene.
    const Transform* parent = transform().parent();
    return parent && !parent->parent();
}

void SkidTrail::stopDrawing() {
    // Standing still, the trail would only keep refreshing its last point.
    for (TrailRenderer* trail : gameObject().getComponentsInChildren<TrailRenderer>()) trail->emitting = false;
}

}  // namespace ss
