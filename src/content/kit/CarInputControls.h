#pragma once

#include <glm/vec2.hpp>

#include <string_view>

namespace ss {

class EventTrigger;
class GameObject;
class UiKit;

// The on-screen driving controls of a touch device: the scene object "Car Input" (a canvas of its
// own, drawn over the scene's other UI) holding steer left and right at the bottom left, brake
// and throttle at the bottom right, the "Nitro Button" above them and the "Camera Switch Button"
// at the top right. Steering, throttle and brake drive the virtual axes "Horizontal" and
// "Vertical" through the input layer; the nitro and camera buttons do nothing by themselves: the
// player's car appends its entries to their event triggers when it is made. The game treats the
// presence of "Car Input" as mobile mode, so scenes build it only on a touch device (or --touch).
class CarInputControls {
public:
    static constexpr std::string_view kName = "Car Input";
    static constexpr std::string_view kSteerLeftName = "Steer Left Button";
    static constexpr std::string_view kSteerRightName = "Steer Right Button";
    static constexpr std::string_view kBrakeName = "Brake Button";
    static constexpr std::string_view kThrottleName = "Throttle Button";
    static constexpr std::string_view kNitroButtonName = "Nitro Button";
    static constexpr std::string_view kCameraSwitchButtonName = "Camera Switch Button";
    static constexpr int kSortOrder = 10;
    // The camera button stands in the top right corner; this far from the top its bottom edge is.
    static constexpr float kMargin = 24.0f;
    static constexpr glm::vec2 kCameraButtonSize{110.0f, 72.0f};
    static constexpr float kCameraButtonBottom = kMargin + kCameraButtonSize.y;
    static constexpr float kPedalSize = 130.0f;
    static constexpr float kPedalGap = 16.0f;
    // Where the room above the steering buttons starts, from the bottom of the screen.
    static constexpr float kPedalsTop = kMargin + kPedalSize + kPedalGap;

    struct Parts {
        GameObject* root = nullptr;
        EventTrigger* nitroButton = nullptr;
        EventTrigger* cameraSwitchButton = nullptr;
    };

    // The controls, built in the kit's scene.
    static Parts build(UiKit& kit);
    // The controls when the engine's input is a touch device; otherwise nothing (all null).
    static Parts buildOnTouchDevice(UiKit& kit);
};

}  // namespace ss
