#pragma once

#include "content/garage/GarageUiContext.h"
#include "content/kit/UiKit.h"

#include <glm/glm.hpp>

#include <span>
#include <string>

namespace ss {

// The pieces the garage's windows are made of: buttons bound to the garage manager's operations,
// rows of them, the modal purchase confirmation, the side window the customisation panels use and
// the captioned slider row.
class GarageUiWidgets {
public:
    using Operation = void (RG_GarageManager::*)();
    static constexpr float kDialogWidth = 500.0f;
    static constexpr float kDialogHeight = 300.0f;
    static constexpr float kScreenMargin = 16.0f;

    // A button: its object's name (the field that refers to it, or else its operation), its
    // caption, what it calls and how it looks.
    struct Action {
        std::string name;
        std::string caption;
        Operation operation = nullptr;
        UiKit::ButtonLook look = UiKit::ButtonLook::Accent;
    };

    static Button& button(const GarageUiContext& context, GameObject& parent, const UiKit::Place& place,
                          const Action& action);
    // Buttons side by side, sharing the width of a band `height` tall, its top `fromTop` below the
    // parent's top, `margin` in from either side. The band is a node of its own named `rowName`.
    static GameObject& buttonRow(const GarageUiContext& context, GameObject& parent, std::string rowName, float fromTop,
                                 float height, float margin, std::span<const Action> actions);
    // Gives a kit button's caption the name of the field that refers to it.
    static Text& nameCaption(Button& button, std::string name);

    // A purchase confirmation (or any yes/no question): a dimmed backdrop over the whole screen,
    // which keeps presses from what lies below, and a dialog with the prompt label and the
    // decline and accept buttons, in the middle or, beside a colour being previewed, at the left
    // over a lighter shade, so that the car and its new colour stay in view; or, over the showroom,
    // in the middle with nothing behind it, so the paging arrows and the way out stay in reach (the
    // garage closes it when the car on display changes or the view is left). It starts hidden.
    enum class Spot { Centre, BesidePreview, OverShowroom };
    struct Confirmation {
        GameObject& window;
        Text& prompt;
    };
    static Confirmation confirmation(const GarageUiContext& context, std::string windowName, std::string promptName,
                                     std::string promptText, const Action& decline, const Action& accept,
                                     Spot spot = Spot::Centre);

    // A window at the right of the screen, resting on its bottom edge; its content goes from
    // UiKit::kWindowContentTop down. It starts hidden.
    static GameObject& sideWindow(const GarageUiContext& context, GameObject& parent, std::string name,
                                  std::string title, const glm::vec2& size);
    // A window in the middle of the screen, resting on its bottom edge. It starts hidden.
    static GameObject& centreWindow(const GarageUiContext& context, GameObject& parent, std::string name,
                                    std::string title, const glm::vec2& size);

    // A row with `caption` at the left and the slider over the rest; the slider's fill takes `fill`.
    static Slider& sliderRow(const GarageUiContext& context, GameObject& parent, float fromTop, std::string caption,
                             std::string name, const UiKit::SliderRange& range, const glm::vec4& fill);
    static constexpr float kSliderRowHeight = 56.0f;
    static constexpr float kSliderCaptionWidth = 110.0f;
};

}  // namespace ss
