#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

#include <glm/vec4.hpp>

namespace ss {

// The colours a widget's graphic is tinted with in each state.
struct ColourBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A widget the player works with the pointer: it can be made non-interactable (it then ignores
// the pointer and shows its disabled colour) and tints its target graphic by state: normal,
// highlighted under the pointer, pressed while held, disabled.
class Selectable : public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Ref<Graphic> targetGraphic;  // empty: the graphic on the widget's own object
    ColourBlock colours;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    State state() const;
    // Interactable, shown and enabled: what a player's pointer needs.
    bool isInteractableNow() const { return interactable_ && isActiveAndEnabled(); }

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    void onEnable() override { refreshTint(); }
    void onDisable() override;
    void onPointerEnter(const PointerEventData& event) override;
    void onPointerExit(const PointerEventData& event) override;
    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;

    void refreshTint();

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace ss
