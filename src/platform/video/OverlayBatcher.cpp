/*
 * Turns overlay quads into one vertex list and a list of draw batches. build empties both, sorts
 * quad indices by order, and calls emit for each quad, which either appends four vertices or
 * rejects it; accepted quads go on to addToBatch. That sequence matters, because addToBatch works
 * out the quad's number from the vertex count. The results stay in members until the next build
 * replaces them.
 */
#include "platform/video/OverlayBatcher.h"

#include "platform/video/MeshVertex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ss {

namespace {

glm::ivec4 toScissor(const glm::vec4& clipRect, const glm::ivec2& targetSize) {
    // Rounds outwards so that partly covered pixels stay in, and flips y to count from the bottom.
    // For clip (10.5, 20, 30, 40) on a target 720 high, x is 10, width 41 - 10 = 31, y 720 - 20 -
    // 40 = 660 and height 40.
    const int x = static_cast<int>(std::floor(clipRect.x));
    const int top = static_cast<int>(std::floor(clipRect.y));
    const int width = std::max(0, static_cast<int>(std::ceil(clipRect.x + clipRect.z)) - x);
    const int height = std::max(0, static_cast<int>(std::ceil(clipRect.y + clipRect.w)) - top);
    return {x, targetSize.y - top - height, width, height};
}

}  // namespace

void OverlayBatcher::build(std::span<const OverlayQuad> quads, const glm::ivec2& targetSize) {
    vertices_.clear();
    batches_.clear();
    sortByOrder(quads);
    const glm::vec2 screen(targetSize);
    for (std::uint32_t index : drawOrder_) {
        const OverlayQuad& quad = quads[index];
        bool needsScissor = false;
        if (emit(quad, screen, needsScissor)) addToBatch(quad, needsScissor, targetSize);
    }
}

void OverlayBatcher::sortByOrder(std::span<const OverlayQuad> quads) {
    drawOrder_.resize(quads.size());
    std::iota(drawOrder_.begin(), drawOrder_.end(), 0u);
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        // Submission order breaks ties, so the result is the same as a stable sort without its buffer.
        return quads[a].order != quads[b].order ? quads[a].order < quads[b].order : a < b;
    };
    // Input that is already in order skips the sort.
    if (!std::is_sorted(drawOrder_.begin(), drawOrder_.end(), before)) {
        std::sort(drawOrder_.begin(), drawOrder_.end(), before);
    }
}

bool OverlayBatcher::emit(const OverlayQuad& quad, const glm::vec2& screen, bool& needsScissor) {
    // Also guarantees a non-zero size for the division in uvAt.
    if (quad.colour.a <= 0.0f || quad.size.x <= 0.0f || quad.size.y <= 0.0f) return false;
    const glm::u8vec4 colour = packColour(quad.colour);

    if (quad.rotation != 0.0f) {
        const float angle = glm::radians(quad.rotation);
        const glm::vec2 pivot = quad.position + quad.pivot * quad.size;
        const float c = std::cos(angle), s = std::sin(angle);
        const auto place = [&](const glm::vec2& corner) {
            // Screen y points down, so this turns clockwise as seen.
            const glm::vec2 d = corner - pivot;
            return pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        };
        const glm::vec2 tl = quad.position, br = quad.position + quad.size;
        vertices_.push_back({place(tl), quad.uvMin, colour});
        vertices_.push_back({place({br.x, tl.y}), {quad.uvMax.x, quad.uvMin.y}, colour});
        vertices_.push_back({place(br), quad.uvMax, colour});
        vertices_.push_back({place({tl.x, br.y}), {quad.uvMin.x, quad.uvMax.y}, colour});
        // A turned quad cannot be cut by moving its corners to an upright rectangle, so its
        // clipping is left to the scissor.
        needsScissor = quad.clipped;
        return true;
    }

    // An upright quad is cut right here, so needsScissor stays false and it can share a batch with
    // unclipped quads.
    glm::vec2 lo = quad.position, hi = quad.position + quad.size;
    if (quad.clipped) {
        lo = glm::max(lo, glm::vec2(quad.clipRect.x, quad.clipRect.y));
        hi = glm::min(hi, glm::vec2(quad.clipRect.x + quad.clipRect.z, quad.clipRect.y + quad.clipRect.w));
    }
    if (hi.x <= lo.x || hi.y <= lo.y || hi.x <= 0.0f || hi.y <= 0.0f || lo.x >= screen.x || lo.y >= screen.y) {
        return false;
    }
    // Cut the texture coordinates in step with the rectangle.
    const auto uvAt = [&](const glm::vec2& p) {
        // A quad from x = 0 to 100 with u from 0 to 1, clipped to 25..75, gets u from 0.25 to
        // 0.75.
        return glm::mix(quad.uvMin, quad.uvMax, (p - quad.position) / quad.size);
    };
    const glm::vec2 uvLo = uvAt(lo), uvHi = uvAt(hi);
    vertices_.push_back({lo, uvLo, colour});
    vertices_.push_back({{hi.x, lo.y}, {uvHi.x, uvLo.y}, colour});
    vertices_.push_back({hi, uvHi, colour});
    vertices_.push_back({{lo.x, hi.y}, {uvLo.x, uvHi.y}, colour});
    return true;
}

void OverlayBatcher::addToBatch(const OverlayQuad& quad, bool needsScissor, const glm::ivec2& targetSize) {
    const glm::ivec4 scissorRect = needsScissor ? toScissor(quad.clipRect, targetSize) : glm::ivec4(0);
    // Comparing with the last batch alone preserves the drawing order: textures A, A, B, A without
    // scissors give three batches.
    if (!batches_.empty()) {
        OverlayBatch& last = batches_.back();
        if (last.texture == quad.texture && last.scissor == needsScissor && last.scissorRect == scissorRect) {
            ++last.quadCount;
            return;
        }
    }
    // This quad's vertices are already in the list, so 12 vertices make it number 2, counting from
    // 0.
    const auto firstQuad = static_cast<std::uint32_t>(vertices_.size() / 4 - 1);
    batches_.push_back({quad.texture, needsScissor, scissorRect, firstQuad, 1});
}

}  // namespace ss
