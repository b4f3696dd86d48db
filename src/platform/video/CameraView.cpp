/*
 * Turns a camera's pose, field of view and viewport fractions into matrices and a pixel rectangle.
 * worldToScreen runs the whole chain for one point: pixelViewport gives the rectangle, aspect its
 * shape, verticalFieldOfView the angle for that shape, and the two matrices place the point.
 * Nothing is cached, so a result follows the fields as they stand at the call.
 */
#include "platform/video/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace ss {

glm::mat4 CameraView::viewMatrix() const {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(cameraToWorld);
}

glm::mat4 CameraView::projectionMatrix(float aspect) const {
    // Left-handed: the view looks along +z, matching the world's forward axis.
    const float nearPlane = std::max(nearClip, 1e-4f);
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(verticalFieldOfView(aspect)), std::max(aspect, 1e-4f), nearPlane, farPlane);
    // The clip w is the view depth, so this adds the shift to every point's normalised x and y.
    projection[2][0] += 2.0f * lensShift.x;
    // A shift of 0.25 adds 0.5 here, a quarter of the -1 to 1 span.
    projection[2][1] += 2.0f * lensShift.y;
    return projection;
}

float CameraView::verticalFieldOfView(float aspect) const {
    const float own = std::clamp(fieldOfView, 1.0f, 179.0f);
    if (leastAspect <= 0.0f || aspect <= 0.0f || aspect >= leastAspect) return own;
    // Holds tan(half angle) * aspect at its value for leastAspect: 60 degrees with a leastAspect
    // of 1.6 widens to about 98 on an aspect of 0.8.
    const float widened = 2.0f * std::atan(std::tan(glm::radians(own) * 0.5f) * leastAspect / aspect);
    return std::min(glm::degrees(widened), 179.0f);
}

glm::ivec4 CameraView::pixelViewport(const glm::ivec2& targetSize) const {
    const glm::vec2 size(targetSize);
    const glm::vec4 clamped = glm::clamp(viewport, 0.0f, 1.0f);
    // Both edges are rounded rather than the size, so viewports sharing an edge meet with no gap
    // or overlap.
    const glm::ivec2 origin = glm::ivec2(glm::round(glm::vec2(clamped.x, clamped.y) * size));
    const glm::ivec2 end = glm::ivec2(
        glm::round(glm::min(glm::vec2(clamped.x + clamped.z, clamped.y + clamped.w), glm::vec2(1.0f)) * size));
    return {origin, glm::max(end - origin, glm::ivec2(0))};
}

float CameraView::aspect(const glm::ivec2& targetSize) const {
    const glm::ivec4 rect = pixelViewport(targetSize);
    return rect.w > 0 ? static_cast<float>(rect.z) / static_cast<float>(rect.w) : 1.0f;
}

glm::vec3 CameraView::worldToScreen(const glm::vec3& point, const glm::ivec2& targetSize) const {
    const glm::vec4 viewPoint = viewMatrix() * glm::vec4(point, 1.0f);
    const glm::vec4 clip = projectionMatrix(aspect(targetSize)) * viewPoint;
    const glm::ivec4 rect = pixelViewport(targetSize);
    // Keeps a point in the camera's own plane from dividing by zero.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const glm::vec2 fromBottomLeft = glm::vec2(rect.x, rect.y) + (ndc * 0.5f + 0.5f) * glm::vec2(rect.z, rect.w);
    return {fromBottomLeft.x, static_cast<float>(targetSize.y) - fromBottomLeft.y, viewPoint.z};
}

}  // namespace ss
