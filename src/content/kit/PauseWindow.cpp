/*
 * Builds the window first, then hangs the label and three buttons on it, and ends with the focus
 * scope, which takes both the window and the Resume button; the returned struct keeps plain,
 * non-owning pointers to them.
 */
#include "content/kit/PauseWindow.h"

#include "content/kit/UiKit.h"
#include "platform/core/GameObject.h"

namespace ss {

PauseWindow PauseWindow::build(UiKit& ui, GameObject& canvas, std::string text) {
    using Place = UiKit::Place;
    constexpr float kInset = UiKit::kSpacing * 1.5f;
    PauseWindow made;
    made.window = &ui.window("pauseWindow", canvas, Place::at({0.5f, 0.5f}, {0.0f, 0.0f}, kSize), "Paused");
    made.window->setActive(false);
    made.text = &ui.label("pauseText", *made.window,
                          Place::row(UiKit::kWindowContentTop + UiKit::kSpacing, 40.0f, kInset), std::move(text),
                          {UiKit::kBodyTextSize, ui.palette().mutedText, TextAnchor::UpperLeft, FontStyle::Normal})
                     .gameObject();
    const float buttonWidth = kSize.x - 2.0f * kInset;
    // Counts rows upwards from 0 at the bottom: each step adds one button height plus one gap, so
    // Garage (0) sits at kInset and Resume (2) lies two such steps higher.
    const auto stacked = [&](int fromBottom) {
        return Place{{0.0f, 0.0f},
                     {0.0f, 0.0f},
                     {0.0f, 0.0f},
                     {kInset, kInset + static_cast<float>(fromBottom) * (UiKit::kTouchTarget + UiKit::kSpacing)},
                     {buttonWidth, UiKit::kTouchTarget}};
    };
    made.resume = &ui.button("PauseButton", *made.window, stacked(2), "Resume");
    made.restart = &ui.button("RestartButton", *made.window, stacked(1), "Restart", UiKit::ButtonLook::Plain);
    made.garage = &ui.button("LoadGarageButton", *made.window, stacked(0), "Garage", UiKit::ButtonLook::Plain);
    // Resume must already exist here, since it is handed over with the window.
    ui.focusScope(*made.window, made.resume);
    return made;
}

}  // namespace ss
