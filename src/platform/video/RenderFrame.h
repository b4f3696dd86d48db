#pragma once

#include "platform/video/CameraView.h"
#include "platform/video/Material.h"
#include "platform/video/Mesh.h"
#include "platform/video/OverlayQuad.h"
#include "platform/video/Particle.h"
#include "platform/video/SceneEnvironment.h"
#include "platform/video/Strip.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace ss {

// One mesh drawn with one material. The pointers need to stay valid only until render returns;
// the renderer components own the shared resources.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 world{1.0f};
    bool castShadows = true;
    bool receiveShadows = true;
    std::uint32_t layer = 1;   // bit matched against a camera's culling mask
    bool shadowsOnly = false;  // a shadow caster that no camera shows
    // Drawn while the camera is this far from the item's origin, from inclusive, to exclusive.
    float visibleFrom = 0.0f;
    float visibleTo = std::numeric_limits<float>::infinity();
    // Opaque items draw in rising order, near to far within one (see RenderQueue).
    int drawOrder = 0;
};

// A strip (skid mark) in world coordinates, drawn with its material's colour times each point's opacity.
struct StripDraw {
    const Strip* strip = nullptr;
    const Material* material = nullptr;
    std::uint32_t layer = 1;
};

// Everything one frame shows. The owner keeps one and refills it each frame: clear() empties the
// lists but keeps their memory, so a steady scene allocates nothing per frame.
struct RenderFrame {
    std::vector<CameraView> cameras;
    std::vector<DrawItem> draws;
    std::vector<ParticleBatch> particles;
    std::vector<StripDraw> strips;
    std::vector<OverlayQuad> overlay;
    SceneEnvironment environment;  // kept by clear(): it rarely changes
    RadialBlur radialBlur;         // kept by clear()

    void clear() {
        cameras.clear();
        draws.clear();
        particles.clear();
        strips.clear();
        overlay.clear();
    }
};

}  // namespace ss
