#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderComponent.h"
#include "platform/video/SceneEnvironment.h"

namespace ss {

// The scene's ambient light, fog and sky, placed on any object of the scene (the first active
// one counts). A scene without one gets the renderer's defaults.
class RenderEnvironment : public Behaviour<RenderEnvironment, RenderComponent> {
public:
    AmbientLight ambient;
    Fog fog;
    Sky sky;

protected:
    void collect(FrameCollector& collector) override;
};

}  // namespace ss
