#pragma once

#include "platform/video/OverlayQuad.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace ss {

struct OverlayVertex {
    glm::vec2 position;  // pixels from the top-left
    glm::vec2 uv;
    glm::u8vec4 colour;
};

// A run of quads drawn with one call: same texture and same scissor.
struct OverlayBatch {
    const Texture* texture = nullptr;
    bool scissor = false;
    glm::ivec4 scissorRect{0};  // x, y, width, height from the bottom-left, as the GPU takes it
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

// Turns the frame's overlay quads into one vertex list (four vertices a quad: top-left,
// top-right, bottom-right, bottom-left) and the fewest draw calls that keep their order.
// Unrotated clipped quads are cut on the CPU so that clipping does not split batches; only
// rotated clipped quads need a scissor. Keeps its buffers between frames.
class OverlayBatcher {
public:
    void build(std::span<const OverlayQuad> quads, const glm::ivec2& targetSize);

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<OverlayBatch>& batches() const { return batches_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    void sortByOrder(std::span<const OverlayQuad> quads);
    // False when nothing of the quad would show.
    bool emit(const OverlayQuad& quad, const glm::vec2& screen, bool& needsScissor);
    void addToBatch(const OverlayQuad& quad, bool needsScissor, const glm::ivec2& targetSize);

    std::vector<std::uint32_t> drawOrder_;
    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayBatch> batches_;
};

}  // namespace ss
