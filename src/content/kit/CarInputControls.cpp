/*
 * Builds a canvas of see-through buttons and connects them to the game through event triggers.
 * Each of the four driving buttons also carries an OnScreenControl, whose press and release run on
 * pointer down and pointer up. The nitro and camera buttons get a trigger without entries, handed
 * back in Parts so that other code can append its own. buildOnTouchDevice asks the engine's input
 * before it calls build, while build makes the canvas on any device.
 */
#include "content/kit/CarInputControls.h"

#include "content/kit/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "vehicle/OnScreenControl.h"

namespace ss {
namespace {

constexpr float kControlOpacity = 0.6f;  // the road stays visible through the controls
// Four pedals of this size with their margins and gaps fit a phone held upright too (the
// canvas is about 640 units wide there).
constexpr float kMargin = CarInputControls::kMargin;
// Across a canvas 640 wide, two margins (48), four pedals (520) and a gap within each pair (32)
// take 600, which leaves 40 between the left and right pairs. A larger pedal or gap has to stay
// within that.
constexpr float kPedal = CarInputControls::kPedalSize;
constexpr float kGap = CarInputControls::kPedalGap;
constexpr float kWordSize = 28.0f;
constexpr float kArrowSize = 64.0f;

using Place = UiKit::Place;

// A see-through button with an event trigger. The button only shows the pressed state; what the
// control does comes from the trigger's entries.
EventTrigger& controlButton(UiKit& kit, GameObject& canvas, std::string_view name, std::string caption,
                            const Place& where, float captionSize = kWordSize) {
    Button& button = kit.button(std::string(name), canvas, where, std::move(caption), UiKit::ButtonLook::Plain);
    if (Graphic* face = button.targetGraphic.get()) face->colour.a = kControlOpacity;
    if (Text* text = UiKit::captionOf(button)) text->setFontSize(captionSize);
    return button.gameObject().addComponent<EventTrigger>();
}

// Adds one entry per event type, so a control that must react to both pointer down and pointer up
// needs two calls.
void appendEntry(EventTrigger& trigger, EventTriggerType type, OnScreenControl& control,
                 void (OnScreenControl::*operation)()) {
    EventTrigger::Entry entry;
    entry.eventID = type;
    entry.callback.addListener(Ref<OnScreenControl>(control), operation);
    trigger.triggers.push_back(std::move(entry));
}

void drivingControl(UiKit& kit, GameObject& canvas, std::string_view name, std::string caption, const Place& where,
                    Input::Control control) {
    // A one-character caption is an arrow and gets the larger size. The length has to be read
    // here, because the next line moves the caption away.
    const float captionSize = caption.size() == 1 ? kArrowSize : kWordSize;
    EventTrigger& trigger = controlButton(kit, canvas, name, std::move(caption), where, captionSize);
    OnScreenControl& held = trigger.gameObject().addComponent<OnScreenControl>();
    held.control = control;
    appendEntry(trigger, EventTriggerType::PointerDown, held, &OnScreenControl::press);
    appendEntry(trigger, EventTriggerType::PointerUp, held, &OnScreenControl::release);
}

}  // namespace

CarInputControls::Parts CarInputControls::build(UiKit& kit) {
    GameObject& canvas = kit.canvas(std::string(kName), kSortOrder);
    const glm::vec2 pedal{kPedal, kPedal};
    const glm::vec2 bottomLeft{0.0f, 0.0f};
    const glm::vec2 bottomRight{1.0f, 0.0f};
    drivingControl(kit, canvas, kSteerLeftName, "<", Place::at(bottomLeft, {kMargin, kMargin}, pedal),
                   Input::Control::SteerLeft);
    drivingControl(kit, canvas, kSteerRightName, ">", Place::at(bottomLeft, {kMargin + kPedal + kGap, kMargin}, pedal),
                   Input::Control::SteerRight);
    // The throttle is 1.3 pedals high, 169 units. The nitro button stands on top of it, so its own
    // offset repeats that factor: 24 + 169 + 16 = 209 units from the bottom.
    drivingControl(kit, canvas, kThrottleName, "GAS",
                   Place::at(bottomRight, {-kMargin, kMargin}, {kPedal, kPedal * 1.3f}), Input::Control::Throttle);
    drivingControl(kit, canvas, kBrakeName, "BRAKE", Place::at(bottomRight, {-kMargin - kPedal - kGap, kMargin}, pedal),
                   Input::Control::Brake);

    Parts parts;
    parts.root = &canvas;
    parts.nitroButton =
        &controlButton(kit, canvas, kNitroButtonName, "NITRO",
                       Place::at(bottomRight, {-kMargin, kMargin + kPedal * 1.3f + kGap}, {kPedal, 90.0f}));
    parts.cameraSwitchButton = &controlButton(kit, canvas, kCameraSwitchButtonName, "CAM",
                                              Place::at({1.0f, 1.0f}, {-kMargin, -kMargin}, kCameraButtonSize));
    return parts;
}

CarInputControls::Parts CarInputControls::buildOnTouchDevice(UiKit& kit) {
    // All pointers in the returned Parts are null here, so a caller must test them before it uses
    // a trigger.
    if (!kit.scene().engine().input().isTouchDevice()) return {};
    return build(kit);
}

}  // namespace ss
