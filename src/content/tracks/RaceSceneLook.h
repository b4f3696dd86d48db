#pragma once

#include "platform/core/Math.h"
#include "platform/video/SceneEnvironment.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace ss {

// How one race's scene looks: the light, the sky and the haze, the colours of the land, the
// road and the barriers, and the kind of trees along it. Each circuit has its own (Circuit), so a
// harbour at noon, a red canyon, grey docks, green cliffs over the sea and an alpine pass each read
// at a glance; the defaults are a neutral summer day.
struct RaceSceneLook {
    enum class Trees { Broadleaf, Pine, Palm };

    // The sun's light travels along `sunDirection`.
    Vec3 sunDirection{-0.4f, -0.75f, 0.5f};
    float sunIntensity = 1.1f;
    glm::vec3 sunColour{1.0f, 0.96f, 0.88f};
    AmbientLight ambient;
    Fog fog;
    Sky sky;

    glm::vec4 land{0.30f, 0.47f, 0.20f, 1.0f};  // the ground beyond the barriers
    glm::vec4 asphalt{0.24f, 0.24f, 0.25f, 1.0f};
    glm::vec4 lines{0.94f, 0.94f, 0.90f, 1.0f};    // painted lane and edge lines
    glm::vec4 barrier{0.78f, 0.77f, 0.74f, 1.0f};  // concrete
    glm::vec4 barrierStripe{0.82f, 0.10f, 0.08f, 1.0f};
    glm::vec4 foliage{0.20f, 0.42f, 0.16f, 1.0f};
    glm::vec4 bark{0.36f, 0.25f, 0.16f, 1.0f};
    glm::vec4 seats{0.12f, 0.35f, 0.75f, 1.0f};       // the grandstands' seating
    glm::vec4 checkpoint{1.0f, 0.62f, 0.12f, 0.55f};  // the glowing gate of the player's next waypoint
    Trees trees = Trees::Broadleaf;
    std::uint32_t textureSeed = 1;
};

}  // namespace ss
