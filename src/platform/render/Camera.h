#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderComponent.h"
#include "platform/video/CameraView.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>

namespace ss {

class Scene;

// A view of the scene from its object: looking along the object's forward (+z) with its up (+y).
// Every enabled camera on an active object draws, in ascending depth; later ones draw over
// earlier ones within their viewport rectangle.
class Camera : public Behaviour<Camera, RenderComponent> {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees
    glm::vec2 lensShift{0.0f};  // the picture moved across the viewport, in fractions of it (CameraView)
    float leastAspect = 0.0f;   // the view is never narrower than at this aspect (CameraView)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int depth = 0;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height as fractions, from the bottom-left
    CameraClear clearFlags = CameraClear::Sky;
    glm::vec4 backgroundColour{0.0f, 0.0f, 0.0f, 1.0f};  // for CameraClear::SolidColour
    std::uint32_t cullingMask = ~0u;                     // draws renderers whose layer bit is set
    bool shadows = true;  // the sun's shadows in this view, where the quality level has them

    // The first enabled camera on an active object tagged "MainCamera", in hierarchy order;
    // null when there is none.
    static Camera* main(const Scene& scene);

    // This camera as the frame sees it, where its object is now.
    CameraView view() const;
    // Where a world point lands on a screen of `screenSize` pixels: x, y from the top-left,
    // z the distance in front of the camera (negative: behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& point, const glm::ivec2& screenSize) const;

protected:
    void collect(FrameCollector& collector) override;
};

}  // namespace ss
