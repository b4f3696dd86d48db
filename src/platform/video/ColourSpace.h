#pragma once

#include <glm/glm.hpp>

namespace ss {

// Lighting is computed in linear light; the game states colours as seen (sRGB). The shaders
// use the same 2.2 power curve; the cheaper lighting of the mesh shader a power of 2.
constexpr float kDisplayGamma = 2.2f;
constexpr float kCheapDisplayGamma = 2.0f;
inline glm::vec3 toLinear(const glm::vec3& colour, float gamma = kDisplayGamma) {
    return glm::pow(glm::max(colour, glm::vec3(0.0f)), glm::vec3(gamma));
}

}  // namespace ss
