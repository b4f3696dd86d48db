#pragma once

#include "platform/video/CameraView.h"

#include <glm/glm.hpp>

namespace ss {

// The sun's view for the shadow map of one camera: an orthographic box round the part of the
// camera's view within the shadow distance. The box is sized from a sphere round that part, so
// it keeps its size while the camera turns, and its centre moves in whole shadow-map texels, so
// shadow edges stay still instead of crawling as the camera moves.
class SunShadowProjection {
public:
    SunShadowProjection(const CameraView& camera, float aspect, const glm::vec3& sunDirection, float shadowDistance,
                        int mapSize);

    const glm::mat4& viewProjection() const { return viewProjection_; }
    // World position to shadow-map coordinates (0..1 in x, y and depth).
    glm::mat4 textureMatrix() const;
    // World size of one shadow-map texel; the receivers' normal offset scales with it.
    float texelSize() const { return texelSize_; }

    // How far beyond the covered sphere, towards the sun, casters still throw shadows into it.
    static constexpr float kCasterReach = 200.0f;

private:
    glm::mat4 viewProjection_{1.0f};
    float texelSize_ = 0.0f;
};

}  // namespace ss
