#pragma once

#include "platform/script/ScenarioObject.h"

namespace ss {

class GameObject;
class UiSystem;

// A scene object of the running game as the scenario runner sees it: its own label, slider and
// toggle, and the pointer actions a player could take on it through the UI system. Valid until
// the next frame, as every ScenarioObject.
class GameScenarioObject : public ScenarioObject {
public:
    GameScenarioObject(GameObject& object, UiSystem& ui) : object_(object), ui_(ui) {}

    bool isActive() const override;
    std::optional<std::string> labelText() const override;
    std::optional<float> sliderValue() const override;
    std::optional<bool> toggleIsOn() const override;
    std::optional<ScreenPoint> screenCentre() const override;

    HostRefusal click() override;
    HostRefusal press() override;
    HostRefusal release() override;
    HostRefusal setSliderValue(float value) override;
    HostRefusal setToggle(bool on) override;

private:
    GameObject& object_;
    UiSystem& ui_;
};

}  // namespace ss
