/*
 * Builds the panel of driving read-outs on its own canvas and returns pointers to the widgets. The
 * speed, unit, gear and gauge objects take their names from CarController's constants, so the
 * lookup by name and the layout cannot drift apart. Both gauges go through one helper that turns a
 * slider into a display; the starting values are neutral gear, zero speed and a full nitro tank.
 */
#include "content/kit/Dashboard.h"

#include "content/kit/CarInputControls.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiImage.h"
#include "vehicle/CarController.h"

#include <string>

namespace ss {

namespace {

using Place = UiKit::Place;

// The offsets of the labels below are fixed numbers measured from the panel's edges, so a change
// of height needs them checked. The unit label ends 114 + 24 = 138 below the top, and the nitro
// row starts at 184 - 16 - 22 = 146, 8 units further down.
constexpr glm::vec2 kPanelSize{320.0f, 184.0f};
constexpr float kMargin = 24.0f;
constexpr float kInset = 16.0f;
constexpr float kSpeedTextSize = 64.0f;
constexpr float kGearTextSize = 56.0f;
constexpr float kSmallTextSize = 20.0f;
constexpr float kGaugeHeight = 22.0f;
constexpr float kNitroLabelWidth = 72.0f;

}  // namespace

Dashboard::Widgets Dashboard::build(UiKit& ui, float nitroDuration) {
    Widgets widgets;
    widgets.canvas = &ui.canvas(std::string(kCanvasName), kSortOrder);
    // The on-screen pedals take the bottom corners of a touch screen and the player's car stands
    // between them, so there the panel sits above the steering buttons, clear of both.
    const bool touch = ui.scene().engine().input().isTouchDevice();
    // On touch the panel's bottom edge is at kPedalsTop, 24 + 130 + 16 = 170 units up, one gap
    // above the steering buttons.
    const Place corner =
        touch ? Place::at({0.0f, 0.0f}, {CarInputControls::kMargin, CarInputControls::kPedalsTop}, kPanelSize)
              : Place::at({1.0f, 0.0f}, {-kMargin, kMargin}, kPanelSize);
    GameObject& panel = ui.panel(std::string(kPanelName), *widgets.canvas, corner);

    widgets.rpm = &gauge(ui, CarController::kRpmSliderName, panel, Place::row(kInset, kGaugeHeight, kInset), 1.0f);
    widgets.gear = &ui.label(std::string(CarController::kGearTextName), panel,
                             Place::at({0.0f, 1.0f}, {kInset, -48.0f}, {88.0f, 84.0f}), "N",
                             {kGearTextSize, ui.palette().accent, TextAnchor::MiddleCenter, FontStyle::Bold});
    widgets.speed = &ui.label(std::string(CarController::kSpeedTextName), panel,
                              Place::at({1.0f, 1.0f}, {-kInset, -44.0f}, {200.0f, 72.0f}), "0",
                              {kSpeedTextSize, std::nullopt, TextAnchor::MiddleRight, FontStyle::Bold});
    widgets.unit = &ui.label(std::string(CarController::kSpeedUnitTextName), panel,
                             Place::at({1.0f, 1.0f}, {-kInset, -114.0f}, {200.0f, 24.0f}), "MPH",
                             {kSmallTextSize, ui.palette().mutedText, TextAnchor::MiddleRight, FontStyle::Bold});

    ui.label(std::string(kNitroLabelName), panel,
             Place::at({0.0f, 0.0f}, {kInset, kInset}, {kNitroLabelWidth, kGaugeHeight}), "NITRO",
             {kSmallTextSize, ui.palette().mutedText, TextAnchor::MiddleLeft, FontStyle::Bold});
    // This row stretches with the panel: its anchors span the full width and its size is relative
    // to that. For a panel 320 wide the bar is 320 - 32 - 72 = 216 wide, and the shift by half the
    // label width puts its centre at 196, so it runs from 88, where the label ends, to 304, one
    // inset from the right edge.
    const Place nitroRow{{0.0f, 0.0f},
                         {1.0f, 0.0f},
                         {0.5f, 0.0f},
                         {kNitroLabelWidth * 0.5f, kInset},
                         {-2.0f * kInset - kNitroLabelWidth, kGaugeHeight}};
    widgets.nitro = &gauge(ui, CarController::kNitroSliderName, panel, nitroRow, nitroDuration);
    // The slider starts at 0, so the full tank has to be set separately.
    widgets.nitro->setValue(nitroDuration);
    return widgets;
}

// A slider that only shows its value: no handle, and presses go through it.
Slider& Dashboard::gauge(UiKit& ui, std::string_view name, GameObject& parent, const Place& place, float max) {
    Slider& slider = ui.slider(std::string(name), parent, place, {0.0f, max, 0.0f, false});
    // Switching off interaction does not by itself change what catches a press; the loop below
    // does that for the images on the slider's direct children.
    slider.setInteractable(false);
    for (const Transform* child : slider.transform().children()) {
        if (auto* image = child->gameObject().getComponent<UiImage>()) image->raycastTarget = false;
    }
    if (Transform* handle = slider.transform().find("Handle Slide Area")) handle->gameObject().setActive(false);
    return slider;
}

}  // namespace ss
