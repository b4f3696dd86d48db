#pragma once

#include "content/kit/UiKit.h"

#include <string_view>

namespace ss {

// The driving read-outs the player's car writes while it drives (CarController finds them by
// name): the speed ("Speed Text") over its unit ("MPH Text"), the gear ("Gear Text"), the rev
// gauge ("RPM Slider", 0..1) and the nitro tank ("Nitro Slider", 0..the car's nitroDuration, so a
// full tank fills the bar). They sit in a panel on a canvas of their own, in the bottom-right
// corner, or above the steering buttons on a touch device, clear of the controls and the car; the
// gauges only show values, they take no presses.
class Dashboard {
public:
    static constexpr std::string_view kCanvasName = "Dashboard";
    static constexpr std::string_view kPanelName = "Dashboard Panel";
    static constexpr std::string_view kNitroLabelName = "Nitro Label";
    static constexpr int kSortOrder = 10;

    struct Widgets {
        GameObject* canvas = nullptr;
        Text* speed = nullptr;
        Text* unit = nullptr;
        Text* gear = nullptr;
        Slider* rpm = nullptr;
        Slider* nitro = nullptr;
    };

    static Widgets build(UiKit& ui, float nitroDuration);

private:
    static Slider& gauge(UiKit& ui, std::string_view name, GameObject& parent, const UiKit::Place& place, float max);
};

}  // namespace ss
