#pragma once

#include "platform/video/CameraView.h"
#include "platform/video/QualitySettings.h"

#include <glm/glm.hpp>

namespace ss {

// One camera's matrices and pixel rectangle for this frame.
struct GlCameraPass {
    GlCameraPass(const CameraView& view, const glm::ivec2& targetSize, const QualityLevel& quality, float renderScale)
        : camera(view),
          viewport(view.pixelViewport(targetSize)),
          aspect(view.aspect(targetSize)),
          viewMatrix(view.viewMatrix()),
          projection(view.projectionMatrix(aspect)),
          viewProjection(projection * viewMatrix),
          drawDistance(view.farClip * quality.drawDistanceScale),
          fullLighting(quality.fullLighting),
          shadowMapSize(quality.shadowMapSizeAt(renderScale)) {}

    const CameraView& camera;
    glm::ivec4 viewport;
    float aspect;
    glm::mat4 viewMatrix;
    glm::mat4 projection;
    glm::mat4 viewProjection;
    float drawDistance;
    bool fullLighting;
    int shadowMapSize;
};

}  // namespace ss
