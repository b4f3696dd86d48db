#pragma once

#include <glm/glm.hpp>

namespace ss {

// Lighting is computed in linear light; the game states colours as seen (sRGB). The shaders
// use the same 2.2 power curve.
inline glm::vec3 toLinear(const glm::vec3& colour) { return glm::pow(glm::max(colour, glm::vec3(0.0f)), glm::vec3(2.2f)); }

}  // namespace ss
