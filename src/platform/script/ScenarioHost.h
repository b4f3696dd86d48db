#pragma once

#include "platform/script/ScenarioObject.h"
#include "platform/script/ScriptCommand.h"
#include "platform/script/ScriptPrefValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ss {

// Everything the scenario runner needs from the running game. The game's executor implements it
// over the scene graph, UI, input and the saved progress store; tests implement it with a fake.
// Nothing here advances time except runFrame: actions take effect in the frames that follow, as
// a player's would.
class ScenarioHost {
public:
    enum class Search {
        ActiveOnly,         // the first object with that name among the active ones
        IncludingInactive,  // the first object with that name, shown or not
        // The first active one a press would reach, or else the first active one: of two buttons
        // of one name (both bound to one operation) the one a player can press.
        ForPointer,
    };

    virtual ~ScenarioHost() = default;

    // Looks the name up in the active scene in hierarchy order; null when none matches.
    virtual std::unique_ptr<ScenarioObject> findObject(std::string_view name, Search search) = 0;

    virtual std::string activeSceneName() const = 0;
    // As the game's own scene change does; refused for a scene the game does not have.
    virtual HostRefusal loadScene(std::string_view name) = 0;

    // Runs one frame of `seconds` game time (frames run while the game is paused, too). Refused
    // when the game cannot go on, for example because it has quit.
    virtual HostRefusal runFrame(double seconds) = 0;

    // Key names are SDL's, in lower case; refused for a name the input layer does not know.
    virtual HostRefusal keyDown(std::string_view key) = 0;
    virtual HostRefusal keyUp(std::string_view key) = 0;
    // Holds a virtual axis at `value` (-1..1) until freed, whatever the devices say.
    virtual void holdAxis(ScriptAxis axis, float value) = 0;
    virtual void freeAxis(ScriptAxis axis) = 0;
    // The player's car driven by its own AI driver and route tracker; refused outside a race.
    virtual HostRefusal setAutopilot(bool on) = 0;

    // The stored value with its type, or nothing for a key never written.
    virtual std::optional<ScriptPrefValue> pref(std::string_view key) const = 0;
    virtual void setPref(std::string_view key, const ScriptPrefValue& value) = 0;

    // The name of the object the keyboard and gamepad focus shows on, or nothing while it shows
    // nowhere.
    virtual std::optional<std::string> focusedObjectName() const = 0;

    // Writes the current frame as PNG; refused in a headless run, which draws nothing.
    virtual HostRefusal screenshot(const std::string& file) = 0;
};

}  // namespace ss
