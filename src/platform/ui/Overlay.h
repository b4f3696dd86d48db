#pragma once

#include "platform/ui/Rect.h"
#include "platform/video/OverlayQuad.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace ss {

class Texture;

// What an immediate-mode pass is for: drawing (Repaint) or one pointer event of the frame.
enum class GuiEventType { Repaint, PointerDown, PointerDrag, PointerUp };

struct GuiEvent {
    GuiEventType type = GuiEventType::Repaint;
    glm::vec2 position{0.0f};  // screen pixels from the bottom-left, as the input positions are
};

// The immediate-mode overlay that components draw on from onGUI(). Each frame the UI system
// runs onGUI once per pointer event of the frame (currentEvent() says which) and then once to
// draw (Repaint); drawing calls outside the Repaint pass are ignored, as in any immediate-mode
// GUI. What is drawn goes over every canvas.
//
// Depth: as in the common engine convention, a lower depth is drawn on top; equal depths keep
// the order of the calls (later on top).
class Overlay {
public:
    const GuiEvent& currentEvent() const { return event_; }
    // Drawable pixels of the screen drawn on.
    const glm::vec2& screenSize() const { return screenSize_; }

    // The overlay colour; white at the start of each pass.
    const glm::vec4& colour() const { return colour_; }
    void setColour(const glm::vec4& colour) { colour_ = colour; }

    // Draws `texture` (none: plain colour) stretched over `screenRect`, given in pixels from the
    // top-left of the screen, tinted by `colour`.
    void drawTexture(const Rect& screenRect, const Texture* texture, const glm::vec4& colour, int depth = 0);

    // --- The UI system's side. ---
    void beginPass(const GuiEvent& event, const glm::vec2& screenSize);
    // Appends the Repaint pass's drawings in depth order and forgets them.
    void flushInto(std::vector<OverlayQuad>& out);
    std::size_t pendingCount() const { return commands_.size(); }

private:
    struct Command {
        Rect rect;
        const Texture* texture;
        glm::vec4 colour;
        int depth;
        std::uint32_t sequence;
    };

    GuiEvent event_;
    glm::vec2 screenSize_{0.0f};
    glm::vec4 colour_{1.0f};
    std::vector<Command> commands_;
};

}  // namespace ss
