#pragma once

#include "platform/video/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

namespace ss {

// One camera-facing billboard, as a particle system's simulation leaves it each frame.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 1.0f;       // width and height in metres
    glm::vec4 colour{1.0f};  // sRGB with opacity
    float rotation = 0.0f;   // degrees about the view direction
};

enum class ParticleBlend { Alpha, Additive };

// The live particles of one system. The span points into the system's own storage and needs to
// stay valid only until RenderDevice::render returns.
struct ParticleBatch {
    std::span<const Particle> particles;
    const Texture* texture = nullptr;  // none: a soft round spot
    ParticleBlend blend = ParticleBlend::Alpha;
    std::uint32_t layer = 1;  // bit matched against a camera's culling mask
};

}  // namespace ss
