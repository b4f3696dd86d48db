#pragma once

#include "platform/script/LabelNumber.h"
#include "platform/script/ScenarioHost.h"

#include <cstdint>
#include <string_view>

namespace ss {

class Culture;
class Engine;
class GameBackends;
class InputSystem;
class RunStats;
class SceneRenderer;
class UiSystem;

// The running game behind `slipstream --script`: objects from the active scene, pointer actions
// through the UI system, keys injected into the next frame as the devices would deliver them (a
// game controller's buttons, "gamepad a", from a controller of the script's own),
// axes held in the input layer, prefs in the profile's store, frames run through the engine and
// shown in the window (when there is one).
//
// Autopilot: the race code offers it by registering the operations kAutopilotOn and kAutopilotOff
// on a component of the race scene; the host calls the first component that has them, and
// refuses with "no race is running" where none does.
class GameScenarioHost : public ScenarioHost {
public:
    static constexpr std::string_view kAutopilotOn = "AutopilotOn";
    static constexpr std::string_view kAutopilotOff = "AutopilotOff";
    // The id of the script's game controller; SDL numbers real ones from 0.
    static constexpr std::int32_t kScriptGamepadId = -100;

    // `frameSeconds` is the length of the frame a scene change takes. Throws std::logic_error when
    // the engine has no UI system.
    GameScenarioHost(Engine& engine, GameBackends& backends, InputSystem& input, SceneRenderer& renderer,
                     double frameSeconds);

    // The separators `number` conditions read labels with: those the culture writes numbers with.
    static LabelNumber::Separators separatorsOf(const Culture& culture);

    // Every frame run from now on is timed into `stats` (for --stats), which must outlive the host.
    void recordFramesInto(RunStats& stats) { stats_ = &stats; }

    std::unique_ptr<ScenarioObject> findObject(std::string_view name, Search search) override;
    std::string activeSceneName() const override;
    // The change happens at the end of a frame, as every scene change does: the host runs that
    // frame, so the new scene is in place when the command ends.
    HostRefusal loadScene(std::string_view name) override;
    HostRefusal runFrame(double seconds) override;
    HostRefusal keyDown(std::string_view key) override;
    HostRefusal keyUp(std::string_view key) override;
    void holdAxis(ScriptAxis axis, float value) override;
    void freeAxis(ScriptAxis axis) override;
    HostRefusal setAutopilot(bool on) override;
    std::optional<ScriptPrefValue> pref(std::string_view key) const override;
    void setPref(std::string_view key, const ScriptPrefValue& value) override;
    std::optional<std::string> focusedObjectName() const override;
    HostRefusal screenshot(const std::string& file) override;

private:
    HostRefusal injectKey(std::string_view key, bool down);

    Engine& engine_;
    GameBackends& backends_;
    InputSystem& input_;
    SceneRenderer& renderer_;
    UiSystem& ui_;
    double frameSeconds_;
    RunStats* stats_ = nullptr;
};

}  // namespace ss
