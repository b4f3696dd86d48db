/*
 * Answers the scenario runner's questions about one scene object and forwards its pointer actions
 * to the UI system, whose refusals pass back unchanged. The readers look at components on the
 * object itself, not on its children. An empty optional means the component is absent, which
 * differs from a label whose text is empty.
 */
#include "app/GameScenarioObject.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

#include <array>

namespace ss {

bool GameScenarioObject::isActive() const { return object_.activeInHierarchy(); }

std::optional<std::string> GameScenarioObject::labelText() const {
    if (const Text* text = object_.getComponent<Text>()) return text->text();
    return std::nullopt;
}

std::optional<float> GameScenarioObject::sliderValue() const {
    if (const Slider* slider = object_.getComponent<Slider>()) return slider->value();
    return std::nullopt;
}

std::optional<bool> GameScenarioObject::toggleIsOn() const {
    if (const Toggle* toggle = object_.getComponent<Toggle>()) return toggle->isOn();
    return std::nullopt;
}

std::optional<ScreenPoint> GameScenarioObject::screenCentre() const {
    const RectTransform* rect = object_.getComponent<RectTransform>();
    const glm::vec2 screen = ui_.screenSize();
    // A screen without size would make the divisions below divide by zero.
    if (rect == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
    const std::array<glm::vec2, 4> corners = rect->worldCorners();
    if (corners[0] == corners[2]) return std::nullopt;          // on no canvas: every corner is zero
    const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;  // bottom-left and top-right, y up
    // The result is a fraction of the screen with y turned to run downwards. On a 1000 by 500
    // screen, corners (100, 100) and (300, 200) have their centre at (200, 150), which gives x 0.2
    // and y 1 - 0.3 = 0.7.
    return ScreenPoint{centre.x / screen.x, 1.0f - centre.y / screen.y};
}

HostRefusal GameScenarioObject::click() { return ui_.click(object_); }
HostRefusal GameScenarioObject::press() { return ui_.pointerDown(object_); }
HostRefusal GameScenarioObject::release() { return ui_.pointerUp(object_); }
HostRefusal GameScenarioObject::setSliderValue(float value) { return ui_.setSliderByDrag(object_, value); }
HostRefusal GameScenarioObject::setToggle(bool on) { return ui_.setToggle(object_, on); }

}  // namespace ss
