#pragma once

#include <optional>
#include <string>

namespace ss {

// What a host action reports: nothing when it was carried out, otherwise what stood in its way
// ("no button or toggle on it", "no scene named \"Garrage\"", "the run is headless"). The runner
// puts that text after "found" in its failure message.
using HostRefusal = std::optional<std::string>;

// A point on the screen as fractions of its width and height from the top-left corner, the same
// on every screen of one shape whatever its pixel density.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One scene object as the scenario runner sees it, handed out by ScenarioHost::findObject. It is
// valid until the host runs the next frame or loads a scene; the runner never keeps one longer.
class ScenarioObject {
public:
    virtual ~ScenarioObject() = default;

    // Shown, together with all its parents.
    virtual bool isActive() const = 0;

    // The object's own widgets; empty when it has none of that kind.
    virtual std::optional<std::string> labelText() const = 0;
    virtual std::optional<float> sliderValue() const = 0;
    virtual std::optional<bool> toggleIsOn() const = 0;
    // The centre of the object's rectangle as last laid out on the screen, where a finger would
    // tap it; nothing for an object on no canvas.
    virtual std::optional<ScreenPoint> screenCentre() const = 0;

    // Pointer press and release on the object's button or toggle, as a player's click.
    virtual HostRefusal click() = 0;
    // Pointer down / up on the object: its event-trigger press and release entries, or the
    // on-screen controls.
    virtual HostRefusal press() = 0;
    virtual HostRefusal release() = 0;
    // Set as a drag would, firing the widget's change listeners (a slider clamps and rounds as
    // its own settings say).
    virtual HostRefusal setSliderValue(float value) = 0;
    virtual HostRefusal setToggle(bool on) = 0;
};

}  // namespace ss
