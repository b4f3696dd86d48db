#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Rect.h"

#include <glm/vec2.hpp>

namespace ss {

// The root of a screen-space UI drawn over the 3D view. Its children are laid out in canvas
// units: with ScaleWithScreenSize (the default) the canvas is the reference resolution grown or
// shrunk to the screen, so a layout made for 1280 × 720 reads the same on a desktop window and a
// phone, landscape or portrait; with ConstantPixelSize a unit is `scaleFactor` pixels.
//
// Widgets draw in hierarchy order (later siblings on top); canvases draw by ascending sortOrder,
// then in the order they were shown. A Canvas below another canvas is part of that one's drawing;
// its own settings are not used, but switching it off hides what is below it.
class Canvas : public Behaviour<Canvas> {
public:
    enum class ScaleMode { ScaleWithScreenSize, ConstantPixelSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 fits the width, 1 the height, between them a blend (in log scale): 0.5 keeps the area
    // roughly right in either orientation.
    float matchWidthOrHeight = 0.5f;
    // ScaleWithScreenSize: the least room, in canvas units, the layout needs. On a screen narrower
    // or shorter than the blend gives (a phone held upright) the scale shrinks instead, so that
    // the canvas is at least this wide and tall; 0 leaves a side to the blend.
    glm::vec2 minimumSize{0.0f};
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    int sortOrder = 0;

    // Pixels per canvas unit on a screen of that many drawable pixels.
    float scaleFor(const glm::vec2& screenPixels) const;
    // The canvas rectangle in its own space (origin at its centre) and that space in screen
    // pixels (origin bottom-left, y up).
    Rect rectFor(const glm::vec2& screenPixels) const;
    Affine2D toScreenFor(const glm::vec2& screenPixels) const;

    // The screen of the last frame drawn (the reference resolution before the first frame);
    // geometry asked for between frames uses it.
    const glm::vec2& screenSize() const { return screenSize_; }
    void setScreenSize(const glm::vec2& screenPixels) { screenSize_ = screenPixels; }

    // True when no canvas lies above this one in the hierarchy.
    bool isRoot() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    glm::vec2 screenSize_ = referenceResolution;
};

}  // namespace ss
