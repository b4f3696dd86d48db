#pragma once

#include "platform/video/Texture.h"

#include <glm/glm.hpp>

#include <memory>

namespace ss {

enum class BlendMode {
    Opaque,       // writes depth; drawn first, grouped by material and mesh
    Transparent,  // colour alpha is opacity (glass, fades); drawn back to front after opaque
    Additive,     // adds light (glows, neon, lamps); drawn with the transparent ones
};

// How a surface looks. Held by shared pointer: every renderer holding the same material changes
// with it (repainting a car's body material repaints every car made from that template).
// Colours are as the player sees them (sRGB, 0..1); alpha is opacity.
struct Material {
    glm::vec4 colour{1.0f};
    std::shared_ptr<Texture> texture;  // optional; multiplies the colour
    glm::vec2 textureOffset{0.0f};     // added to the uvs; animate for scrolling surfaces
    glm::vec2 textureScale{1.0f};      // tiling
    BlendMode blend = BlendMode::Opaque;
    bool unlit = false;        // shows the colour as is, ignoring the sun and shadows (lights, glows, sky props)
    bool doubleSided = false;  // drawn from both sides (fences, leaves, flat signs)
    float alphaCutoff = 0.0f;  // opaque pixels below this opacity are dropped (cut-out foliage); 0 keeps all
    float smoothness = 0.2f;   // 0 matte .. 1 mirror-like: highlight size and sky reflection
    float specular = 0.1f;     // strength of highlights and reflections (car paint ~0.5, asphalt ~0.05)

    bool isTransparent() const { return blend != BlendMode::Opaque; }
};

}  // namespace ss
