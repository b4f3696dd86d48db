#pragma once

#include "platform/core/Component.h"

namespace ss {

class FrameCollector;

// A component that puts something into the drawn frame: a camera, a light, a mesh, particles.
// While it is live (awake, enabled, its object active) it is in the scene renderer's live set,
// and every frame that someone sees the renderer asks each, in creation order, to hand what it
// shows to the collector. Pointers it hands over must stay valid until the frame is drawn, which
// happens before any other component runs again.
class RenderComponent : public Component {
protected:
    RenderComponent() = default;
    RenderComponent(const RenderComponent&) = default;

    virtual void collect(FrameCollector& collector) = 0;

    void joinSystems() override;
    void leaveSystems() override;

private:
    friend class SceneRenderer;
};

}  // namespace ss
