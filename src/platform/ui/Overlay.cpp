/*
 * Queues rectangles during the Repaint pass, then flushInto sorts them, appends them as quads and
 * empties the queue.
 */
#include "platform/ui/Overlay.h"

#include <algorithm>

namespace ss {

void Overlay::drawTexture(const Rect& screenRect, const Texture* texture, const glm::vec4& colour, int depth) {
    if (event_.type != GuiEventType::Repaint) return;
    // The queue length before the push serves as the call number, which settles ties because
    // std::sort isn't stable.
    commands_.push_back({screenRect, texture, colour, depth, static_cast<std::uint32_t>(commands_.size())});
}

void Overlay::beginPass(const GuiEvent& event, const glm::vec2& screenSize) {
    event_ = event;
    screenSize_ = screenSize;
    colour_ = glm::vec4(1.0f);
}

void Overlay::flushInto(std::vector<OverlayQuad>& out) {
    // Deeper first, so that lower depths land on top; calls of one depth in call order.
    std::sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) {
        // Depths 5, 0, 5 in call order come out as calls 0, 2, 1.
        return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
    });
    for (const Command& command : commands_) {
        OverlayQuad& quad = out.emplace_back();
        quad.position = command.rect.min();
        quad.size = command.rect.size();
        quad.colour = command.colour;
        quad.texture = command.texture;
    }
    commands_.clear();
}

}  // namespace ss
