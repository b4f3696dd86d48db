#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace ss {

enum class CameraClear {
    Sky,          // sky gradient and sun behind everything
    SolidColour,  // `clearColour`
    DepthOnly,    // draws over what earlier cameras drew (overlays such as a rear-view mirror)
    Nothing,
};

// One camera's view of the frame. World axes: x right, y up, z forward; the camera looks along its
// rotation's +z with its +y up, as scene objects do. Cameras draw in ascending `depth`.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    // Moves the picture across the viewport without turning the camera (a shifted lens): fractions
    // of the viewport's width and height, positive to the right and up.
    glm::vec2 lensShift{0.0f};
    // The view keeps at least the width it has at this aspect (width over height): on a narrower
    // viewport, a phone held upright, the vertical field of view widens instead. 0: no least width.
    float leastAspect = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int depth = 0;
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions, from the bottom-left
    bool active = true;
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t cullingMask = ~0u;  // draws items whose layer bit is set
    bool shadows = true;              // draw the sun's shadows in this view (quality allowing)

    glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::vec3 right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // The vertical field of view drawn at that aspect, in degrees (`fieldOfView`, or wider, see
    // `leastAspect`).
    float verticalFieldOfView(float aspect) const;
    // Pixel rectangle x, y, width, height from the bottom-left of a target of `targetSize`.
    glm::ivec4 pixelViewport(const glm::ivec2& targetSize) const;
    float aspect(const glm::ivec2& targetSize) const;

    // Where a world point lands: x, y in pixels from the top-left of the target, z its distance
    // in front of the camera (negative: behind it, and x, y then mean nothing).
    glm::vec3 worldToScreen(const glm::vec3& point, const glm::ivec2& targetSize) const;
};

}  // namespace ss
