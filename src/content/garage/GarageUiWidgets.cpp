/*
 * Composes the garage's recurring widgets from the UI kit: bound buttons, rows of them,
 * confirmations, windows and slider rows. The single-button helper ties an action to the garage
 * manager; the row helper calls it for each action, and the confirmation uses the row helper for
 * its two choices. Confirmations and windows are deactivated before they are returned, so a caller
 * has to activate them to show them. Nothing is kept here between calls: objects go under the
 * given parent or the context's dialogs.
 */
#include "content/garage/GarageUiWidgets.h"

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace ss {
namespace {

using Place = UiKit::Place;

constexpr glm::vec4 kBackdrop{0.02f, 0.03f, 0.05f, 0.55f};
constexpr glm::vec4 kPreviewBackdrop{0.02f, 0.03f, 0.05f, 0.2f};
constexpr float kPromptSize = 28.0f;

}  // namespace

// The target is always the context's manager, so an action needs to carry only the member function
// to call on it.
Button& GarageUiWidgets::button(const GarageUiContext& context, GameObject& parent, const Place& place,
                                const Action& action) {
    return context.ui.button(action.name, parent, place, action.caption, context.manager, action.operation,
                             action.look);
}

GameObject& GarageUiWidgets::buttonRow(const GarageUiContext& context, GameObject& parent, std::string rowName,
                                       float fromTop, float height, float margin, std::span<const Action> actions) {
    GameObject& row = context.ui.node(std::move(rowName), parent, Place::row(fromTop, height, margin));
    const float count = static_cast<float>(actions.size());
    // An empty list skips the loop, so the division by a zero count is never reached and the
    // result is an empty row.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const float left = static_cast<float>(i) / count;
        const float right = static_cast<float>(i + 1) / count;
        // Each button takes its share of the row less half a gap at either side; the outer
        // buttons reach the row's edges.
        const float gapLeft = i == 0 ? 0.0f : UiKit::kSpacing * 0.5f;
        const float gapRight = i + 1 == actions.size() ? 0.0f : UiKit::kSpacing * 0.5f;
        // Anchors give the share, and the last two pairs trim it. For two buttons with spacing s,
        // the first spans 0 to 0.5, loses s/2 of width and moves left by s/4, so its outer edge
        // stays put; the second mirrors it, leaving s between them. In a row of three the middle
        // button loses a full s and does not move.
        const Place place{{left, 0.0f},
                          {right, 1.0f},
                          {0.5f, 0.5f},
                          {(gapLeft - gapRight) * 0.5f, 0.0f},
                          {-(gapLeft + gapRight), 0.0f}};
        button(context, row, place, actions[i]);
    }
    return row;
}

// Works only on a button that has a caption, because the pointer is used unchecked. Renames the
// caption's object, not the text it shows.
Text& GarageUiWidgets::nameCaption(Button& button, std::string name) {
    Text* caption = UiKit::captionOf(button);
    caption->gameObject().setName(std::move(name));
    return *caption;
}

GarageUiWidgets::Confirmation GarageUiWidgets::confirmation(const GarageUiContext& context, std::string windowName,
                                                            std::string promptName, std::string promptText,
                                                            const Action& decline, const Action& accept, Spot spot) {
    UiKit& ui = context.ui;
    const bool centre = spot != Spot::BesidePreview;
    // The backdrop carries the window's name and is the object returned as the window, so
    // activating or hiding it takes the dialog along.
    UiImage& backdrop = ui.image(std::move(windowName), context.dialogs, Place::fill(),
                                 spot == Spot::Centre          ? kBackdrop
                                 : spot == Spot::BesidePreview ? kPreviewBackdrop
                                                               : glm::vec4(0.0f));
    // Over the showroom the backdrop is fully transparent and must also let presses through, or it
    // would block the controls beneath it unseen.
    backdrop.raycastTarget = spot != Spot::OverShowroom;
    // Beside a preview the dialog shrinks to 500 * 0.8 = 400 wide and sits 16 * 2 = 32 in from the
    // left edge.
    const Place place =
        centre ? Place::at({0.5f, 0.5f}, {0.0f, 0.0f}, {kDialogWidth, kDialogHeight})
               : Place::at({0.0f, 0.5f}, {kScreenMargin * 2.0f, 0.0f}, {kDialogWidth * 0.8f, kDialogHeight});
    GameObject& dialog = ui.panel("Dialog", backdrop.gameObject(), place);
    const float buttonsTop = kDialogHeight - UiKit::kSpacing * 1.5f - UiKit::kTouchTarget;
    // The prompt fills the space above the buttons: it starts 1.5 spacings down and ends 1.5
    // spacings above them, hence the 3 taken off its height.
    Text& prompt =
        ui.label(std::move(promptName), dialog,
                 Place::row(UiKit::kSpacing * 1.5f, buttonsTop - UiKit::kSpacing * 3.0f, UiKit::kSpacing * 1.5f),
                 std::move(promptText), {kPromptSize, {}, TextAnchor::MiddleCenter, FontStyle::Bold});
    // The order matters: decline becomes the row's first child, which the focus scope below picks
    // out by position.
    const Action actions[] = {decline, accept};
    GameObject& choices =
        buttonRow(context, dialog, "Choices", buttonsTop, UiKit::kTouchTarget, UiKit::kSpacing * 1.5f, actions);
    ui.focusScope(dialog, choices.transform().children().front()->gameObject().getComponent<Button>());  // declines
    backdrop.gameObject().setActive(false);
    return {backdrop.gameObject(), prompt};
}

GameObject& GarageUiWidgets::sideWindow(const GarageUiContext& context, GameObject& parent, std::string name,
                                        std::string title, const glm::vec2& size) {
    GameObject& window = context.ui.window(
        std::move(name), parent, Place::at({1.0f, 0.0f}, {-kScreenMargin, kScreenMargin}, size), std::move(title));
    window.setActive(false);
    return window;
}

GameObject& GarageUiWidgets::centreWindow(const GarageUiContext& context, GameObject& parent, std::string name,
                                          std::string title, const glm::vec2& size) {
    GameObject& window = context.ui.window(std::move(name), parent,
                                           Place::at({0.5f, 0.0f}, {0.0f, kScreenMargin}, size), std::move(title));
    window.setActive(false);
    return window;
}

Slider& GarageUiWidgets::sliderRow(const GarageUiContext& context, GameObject& parent, float fromTop,
                                   std::string caption, std::string name, const UiKit::SliderRange& range,
                                   const glm::vec4& fill) {
    UiKit& ui = context.ui;
    const float margin = UiKit::kSpacing * 1.5f;
    // The name is copied into the row's name here and moved into the slider further down; swapping
    // the two steps would leave the row with a moved-from name.
    GameObject& row = ui.node(name + " Row", parent, Place::row(fromTop, kSliderRowHeight, margin));
    ui.label("Caption", row, {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {kSliderCaptionWidth, 0.0f}},
             std::move(caption));
    Slider& slider = ui.slider(
        std::move(name), row,
        {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {kSliderCaptionWidth, 0.0f}, {-kSliderCaptionWidth, 0.0f}}, range);
    // A slider without a fill, or whose fill has no image, is returned with its colours unchanged.
    if (RectTransform* fillRect = slider.fillRect.get()) {
        if (auto* image = fillRect->gameObject().getComponent<UiImage>()) image->colour = fill;
    }
    return slider;
}

}  // namespace ss
