#pragma once

#include "platform/core/Component.h"

#include <glm/vec4.hpp>

namespace ss {

struct UiDrawContext;

// Something a canvas draws: an image or a text label. The colour drawn is the graphic's own
// colour times the tint its button or slider gives it for the state it is in, with the opacity
// its toggle gives it (a checkmark fades out when the toggle is off).
//
// A raycast target catches the pointer: the topmost one under the pointer decides which widget
// the press goes to, whether or not it is visible.
class Graphic : public Kind<Graphic> {
public:
    glm::vec4 colour{1.0f};
    bool raycastTarget = true;

    const glm::vec4& tint() const { return tint_; }
    void setTint(const glm::vec4& tint) { tint_ = tint; }
    float toggleAlpha() const { return toggleAlpha_; }
    void setToggleAlpha(float alpha) { toggleAlpha_ = alpha; }
    glm::vec4 drawnColour() const;

    // Appends the graphic's quads; called by the canvas pass while the object is shown.
    virtual void populate(UiDrawContext& context) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    glm::vec4 tint_{1.0f};
    float toggleAlpha_ = 1.0f;
};

}  // namespace ss
