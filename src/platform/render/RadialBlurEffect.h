#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderComponent.h"

#include <glm/glm.hpp>

namespace ss {

class Camera;

// A full-screen blur streaking outwards from a point (speed effects), on a camera's object.
// It shows while enabled and while that camera draws; switching the component on and off is
// how game code uses it. With blurs on several cameras, the first camera's (lowest depth) is used.
// The camera is the first on the object when the blur comes on.
class RadialBlurEffect : public Behaviour<RadialBlurEffect, RenderComponent> {
public:
    float strength = 0.25f;        // 0 none .. 1 strong
    glm::vec2 centre{0.5f, 0.5f};  // fractions of the screen from the bottom-left

protected:
    void collect(FrameCollector& collector) override;

private:
    void joinSystems() override;

    Ref<Camera> camera_;
};

}  // namespace ss
