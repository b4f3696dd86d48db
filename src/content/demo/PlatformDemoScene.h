#pragma once

#include <string_view>

namespace ss {

class Scene;

// "Platform Demo": the scene the platform's own scenario scripts play; the game starts in the
// garage, and `--scene` opens this one. A glossy ring turns on a pedestal beside a fountain, under
// a sky with fog; a panel holds a turning-speed slider (`turnSpeedSlider`), a particles toggle
// (`particlesToggle`) and the buttons `Button_ChangeColour` and `Button_Quit`; `statusText` says
// what they did, `horizontalText` and `verticalText` show the driving axes, and on a touch device
// the "Car Input" controls drive them.
class PlatformDemoScene {
public:
    static constexpr std::string_view kName = "Platform Demo";
    static constexpr float kStartTurnSpeed = 30.0f;  // degrees a second
    static constexpr float kMaxTurnSpeed = 180.0f;

    static void build(Scene& scene);
};

}  // namespace ss
