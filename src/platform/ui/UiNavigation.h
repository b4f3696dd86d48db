#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Rect.h"
#include "platform/video/OverlayQuad.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace ss {

class FocusScope;
class GameObject;
class Input;
class PointerDispatcher;
class Selectable;

// The keyboard and the gamepad on the widgets of the topmost focus scope: the arrows, the d-pad
// or the left stick move the focus (held, they repeat), Enter or A presses the focused button or
// toggle, left and right step a focused slider, Escape, Backspace or B press the scope's cancel
// button. Presses go the way a player's pointer goes, at the widget's centre.
//
// It works on what was last drawn, as a player does: a widget counts while it is shown,
// interactable and not covered where a press would land; a window shown during this frame joins
// once it has been drawn. Run after the scene's update, so a key the game took for itself this
// frame (the race's pause key closing the pause window) finds the window already gone.
//
// The focus shows once a navigation key is used and hides at the next pointer press; each scope
// remembers its focused widget, so closing a window returns to the button that opened it.
class UiNavigation {
public:
    static constexpr float kRepeatDelay = 0.4f;  // seconds held before a move repeats
    static constexpr float kRepeatInterval = 0.12f;
    static constexpr float kStickThreshold = 0.5f;
    static constexpr int kSliderSteps = 20;  // a slider of fractions moves a twentieth of its range a step

    explicit UiNavigation(PointerDispatcher& pointers) : pointers_(pointers) {}

    void update(const Input& input, float unscaledSeconds);
    // Once the canvases are laid out for the frame: the focus goes to the window on top now, so
    // that a window a press opened has the focus in the very frame it first shows.
    void settle();
    // Appends the frame round the focused widget, when the focus shows.
    void appendFocusFrame(const glm::vec2& screenPixels, std::vector<OverlayQuad>& out) const;
    void forgetScene();

    // The focused widget's object while the focus shows, else null.
    GameObject* focused() const;
    bool focusShown() const { return shown_; }

private:
    struct Candidate {
        GameObject* object = nullptr;
        Selectable* widget = nullptr;
        FocusScope* scope = nullptr;
        std::size_t drawIndex = 0;
    };
    struct Remembered {
        Ref<FocusScope> scope;
        Ref<GameObject> focused;
    };

    void gather();
    bool uncovered(GameObject& object) const;
    std::optional<FocusNavigator::Move> moveRequested(const Input& input, float unscaledSeconds);
    std::size_t focusIndex();
    void move(std::size_t from, FocusNavigator::Move move);
    bool stepSlider(GameObject& object, FocusNavigator::Move move);
    void press(GameObject& object);
    void goBack();
    void remember();

    PointerDispatcher& pointers_;
    std::vector<Candidate> candidates_;  // of the top scope, kept between frames for their storage
    std::vector<Rect> rects_;
    std::vector<Remembered> remembered_;
    Ref<FocusScope> scope_;
    Ref<GameObject> focused_;
    bool shown_ = false;
    std::optional<FocusNavigator::Move> held_;
    float repeatIn_ = 0.0f;
};

}  // namespace ss
