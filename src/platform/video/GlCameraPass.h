#pragma once

#include "platform/video/CameraView.h"
#include "platform/video/QualitySettings.h"
#include "platform/video/SceneEnvironment.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace ss {

// One camera's matrices and pixel rectangle for this frame.
struct GlCameraPass {
    GlCameraPass(const CameraView& view, const glm::ivec2& targetSize, const QualityLevel& quality, float renderScale,
                 const Fog& fog)
        : camera(view),
          viewport(view.pixelViewport(targetSize)),
          aspect(view.aspect(targetSize)),
          viewMatrix(view.viewMatrix()),
          projection(view.projectionMatrix(aspect)),
          viewProjection(projection * viewMatrix),
          drawDistance(std::min(view.farClip * quality.drawDistanceScale, fog.hidesAllBeyond())),
          fullLighting(quality.fullLighting),
          shadowMapSize(quality.shadowMapSizeAt(renderScale)) {}

    const CameraView& camera;
    glm::ivec4 viewport;
    float aspect;
    glm::mat4 viewMatrix;
    glm::mat4 projection;
    glm::mat4 viewProjection;
    float drawDistance;  // within the far clip as the quality allows, and short of where the fog hides all
    bool fullLighting;
    int shadowMapSize;
};

}  // namespace ss
