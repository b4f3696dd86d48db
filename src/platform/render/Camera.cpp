/*
 * Finds a scene's main camera and copies a camera's settings and its object's current pose into a
 * CameraView, which both the frame collection and the screen projection use, so the two agree on
 * where things appear.
 */
#include "platform/render/Camera.h"

#include "platform/core/Transform.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/SceneWalk.h"

namespace ss {

Camera* Camera::main(const Scene& scene) {
    Camera* found = nullptr;
    // Returning true keeps the walk going, so a tagged object without a running camera does not
    // end the search; the first running camera found stops both walks.
    SceneWalk::activeObjects(scene, [&](const GameObject& object) {
        if (!object.compareTag(kMainCameraTag)) return true;
        SceneWalk::runningComponents<Camera>(object, [&](Camera& camera) {
            found = &camera;
            return false;
        });
        return found == nullptr;
    });
    return found;
}

CameraView Camera::view() const {
    CameraView view;
    view.position = transform().position();
    view.rotation = transform().rotation();
    view.fieldOfView = fieldOfView;
    view.lensShift = lensShift;
    view.leastAspect = leastAspect;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.depth = depth;
    view.viewport = rect;
    view.active = true;
    view.clear = clearFlags;
    view.clearColour = backgroundColour;
    view.cullingMask = cullingMask;
    view.shadows = shadows;
    return view;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& point, const glm::ivec2& screenSize) const {
    return view().worldToScreen(point, screenSize);
}

void Camera::collect(FrameCollector& collector) { collector.addCamera(view()); }

}  // namespace ss
