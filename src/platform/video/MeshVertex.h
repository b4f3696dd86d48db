#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace ss {

// The vertex layout meshes and strips share on the GPU: 36 bytes, colour packed as RGBA8.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::u8vec4 colour;
};

inline glm::u8vec4 packColour(const glm::vec4& colour) {
    return glm::u8vec4(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f));
}

}  // namespace ss
