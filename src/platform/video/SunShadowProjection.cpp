/*
 * Builds the light's view-projection matrix once, in the constructor, which the accessors then
 * hand out. The covered camera slice becomes a sphere, the sphere's centre is turned into light
 * space and snapped there, and an orthographic box is set round it. Snapping needs the final texel
 * size, so the radius has to be settled first.
 */
#include "platform/video/SunShadowProjection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace ss {

SunShadowProjection::SunShadowProjection(const CameraView& camera, float aspect, const glm::vec3& sunDirection,
                                         float shadowDistance, int mapSize) {
    // Both planes are forced apart, so a zero shadow distance still gives a slice 0.01 deep.
    const float nearPlane = std::max(camera.nearClip, 0.01f);
    const float farPlane = std::max(std::min(shadowDistance, camera.farClip), nearPlane + 0.01f);
    const float tanVertical = std::tan(glm::radians(camera.verticalFieldOfView(aspect)) * 0.5f);
    const float tanHorizontal = tanVertical * aspect;
    const float slopeSquared = tanVertical * tanVertical + tanHorizontal * tanHorizontal;

    // Smallest sphere round the view slice: its centre lies on the view axis.
    const float centreDepth = std::min(farPlane, 0.5f * (nearPlane + farPlane) * (1.0f + slopeSquared));
    const glm::vec3 farCorner{farPlane * tanHorizontal, farPlane * tanVertical, farPlane};
    const glm::vec3 nearCorner{nearPlane * tanHorizontal, nearPlane * tanVertical, nearPlane};
    const glm::vec3 axisCentre{0.0f, 0.0f, centreDepth};
    // Rounding up hides tiny float differences that would otherwise change the texel size.
    const float radius =
        std::ceil(std::max(glm::distance(axisCentre, farCorner), glm::distance(axisCentre, nearCorner)));
    const glm::vec3 centre = camera.position + camera.forward() * centreDepth;

    const float directionLength = glm::length(sunDirection);
    const glm::vec3 towards = directionLength > 0.0f ? sunDirection / directionLength : glm::vec3(0, -1, 0);
    // A nearly vertical sun would be parallel to the usual up vector and leave lookAt without a
    // sideways axis.
    const glm::vec3 up = std::abs(towards.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stays at the origin, so the texel grid is fixed in the world and does not slide with
    // the camera.
    const glm::mat4 lightRotation = glm::lookAtLH(glm::vec3(0.0f), towards, up);

    texelSize_ = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    glm::vec3 lightCentre = glm::vec3(lightRotation * glm::vec4(centre, 1.0f));
    // With radius 32 and a 1024 map a texel is 0.0625, so 1.10 snaps to 1.0625.
    lightCentre.x = std::floor(lightCentre.x / texelSize_) * texelSize_;
    lightCentre.y = std::floor(lightCentre.y / texelSize_) * texelSize_;

    const glm::mat4 projection = glm::orthoLH_NO(lightCentre.x - radius, lightCentre.x + radius, lightCentre.y - radius,
                                                 lightCentre.y + radius, lightCentre.z - radius - kCasterReach,
                                                 lightCentre.z + radius);
    viewProjection_ = projection * lightRotation;
}

glm::mat4 SunShadowProjection::textureMatrix() const {
    // Scaling applies first: -1 becomes -0.5, then 0, while 1 becomes 0.5, then 1.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toTexture * viewProjection_;
}

}  // namespace ss
