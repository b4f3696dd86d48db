#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss {

// Colours in this file are as the player sees them (sRGB, 0..1); intensities scale them.

// The directional sun: one light for the whole scene, casting the shadows.
struct SunLight {
    glm::vec3 direction{-0.35f, -0.8f, 0.45f};  // the way the light travels (need not be unit length)
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    bool castShadows = true;
};

// Hemispheric ambient light: surfaces facing up get the sky colour, facing down the ground colour.
struct AmbientLight {
    glm::vec3 skyColour{0.62f, 0.70f, 0.82f};
    glm::vec3 groundColour{0.42f, 0.38f, 0.33f};
    float intensity = 0.55f;
};

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct Fog {
    FogMode mode = FogMode::Linear;
    glm::vec3 colour{0.78f, 0.84f, 0.90f};
    float start = 80.0f;     // Linear: clear up to here ...
    float end = 900.0f;      // ... and fully fogged from here
    float density = 0.004f;  // Exponential modes

    // Beyond this distance the fog leaves less than one 8-bit step of a surface's own colour, so
    // anything wholly that far away shows as fog and need not be drawn; infinite without fog.
    float hidesAllBeyond() const {
        constexpr float kUnseen = 1.0f / 512.0f;  // half a step of 255
        const float logOfUnseen = -std::log(kUnseen);
        switch (mode) {
            case FogMode::Linear: return std::max(start, end);
            case FogMode::Exponential:
                return density > 0.0f ? logOfUnseen / density : std::numeric_limits<float>::infinity();
            case FogMode::ExponentialSquared:
                return density > 0.0f ? std::sqrt(logOfUnseen) / density : std::numeric_limits<float>::infinity();
            case FogMode::Off: break;
        }
        return std::numeric_limits<float>::infinity();
    }
};

// Gradient from the horizon to the zenith, a darker band below the horizon, and the sun disc.
struct Sky {
    glm::vec3 zenithColour{0.30f, 0.52f, 0.86f};
    glm::vec3 horizonColour{0.78f, 0.86f, 0.94f};
    glm::vec3 groundColour{0.45f, 0.47f, 0.48f};
    float sunDiscSize = 2.0f;  // angular diameter in degrees; 0 hides the disc
    float sunGlow = 0.6f;      // strength of the haze around the disc
};

// Full-screen blur streaking outwards from `centre` (speed effects). Leaves the overlay sharp.
struct RadialBlur {
    bool enabled = false;
    float strength = 0.25f;        // 0 none .. 1 strong
    glm::vec2 centre{0.5f, 0.5f};  // fractions of the screen from the bottom-left
};

struct SceneEnvironment {
    SunLight sun;
    AmbientLight ambient;
    Fog fog;
    Sky sky;
};

}  // namespace ss
