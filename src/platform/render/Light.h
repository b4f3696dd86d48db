#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderComponent.h"
#include "platform/video/SceneEnvironment.h"

#include <glm/glm.hpp>

namespace ss {

// The scene's sun: a directional light shining along its object's forward (+z) axis. The
// renderer has one sun; when several lights are on, the first in hierarchy order is it.
class Light : public Behaviour<Light, RenderComponent> {
public:
    glm::vec3 colour{1.0f, 0.96f, 0.88f};  // as the player sees it (sRGB, 0..1)
    float intensity = 1.0f;
    bool shadows = true;

    SunLight sunLight() const;

protected:
    void collect(FrameCollector& collector) override;
};

}  // namespace ss
