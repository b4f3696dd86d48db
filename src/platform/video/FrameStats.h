#pragma once

#include <cstddef>
#include <cstdint>

namespace ss {

// What the last frame asked for and, on a drawing backend, what it cost.
struct FrameStats {
    std::uint64_t frameNumber = 0;
    // Submitted, counted the same on every backend.
    std::size_t cameras = 0;  // active ones
    std::size_t drawItems = 0;
    std::size_t particles = 0;
    std::size_t strips = 0;
    std::size_t overlayQuads = 0;
    // Drawn; zero on a backend that draws nothing.
    std::size_t visibleItems = 0;  // summed over cameras, after culling
    std::size_t shadowCasters = 0;
    std::size_t overlayBatches = 0;
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;  // of mesh draws, shadow map included
    float renderScale = 1.0f;  // fraction of the display's width and height the scene was drawn at
};

}  // namespace ss
