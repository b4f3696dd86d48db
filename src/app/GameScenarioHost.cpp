/*
 * Carries out a script's commands on the live engine. Lookups wrap scene objects for the runner,
 * keys are injected into the input system for a coming frame, and axes and prefs go directly to
 * the engine's input and store. Time advances only through runFrame, which loadScene also calls,
 * so injected input has no effect until the script runs another frame. A command that cannot be
 * done returns its reason as a HostRefusal, and an empty one means success.
 */
#include "app/GameScenarioHost.h"

#include "app/GameBackends.h"
#include "app/GameScenarioObject.h"
#include "app/RunStats.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyNames.h"
#include "platform/render/SceneRenderer.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/RenderDevice.h"

#include <fmt/format.h>

namespace ss {
namespace {

std::string_view axisName(ScriptAxis axis) {
    return axis == ScriptAxis::Horizontal ? Input::kHorizontal : Input::kVertical;
}

// The text between the leading digit and the next digit: "1.234.567" → ".", "1,5" → ",".
std::string separatorAfterFirstDigit(std::string_view formatted) {
    const std::size_t start = formatted.find_first_of("0123456789");
    if (start == std::string_view::npos) return {};
    // Anything before the first digit, such as a sign, is skipped. An ungrouped "1234567" has its
    // next digit at start + 1, so the result is empty. A separator of several bytes, such as a
    // no-break space in UTF-8, comes back whole.
    const std::size_t next = formatted.find_first_of("0123456789", start + 1);
    if (next == std::string_view::npos) return {};
    return std::string(formatted.substr(start + 1, next - start - 1));
}

}  // namespace

// The UI system is looked up once here, so GameSession::prepare must have installed it before a
// host is made.
GameScenarioHost::GameScenarioHost(Engine& engine, GameBackends& backends, InputSystem& input, SceneRenderer& renderer,
                                   double frameSeconds)
    : engine_(engine),
      backends_(backends),
      input_(input),
      renderer_(renderer),
      ui_(engine.service<UiSystem>()),
      frameSeconds_(frameSeconds) {}

LabelNumber::Separators GameScenarioHost::separatorsOf(const Culture& culture) {
    LabelNumber::Separators separators;
    // Seven digits are enough to make a culture show its grouping, and 1.5 is exact in binary, so
    // rounding adds no further digits after the decimal separator.
    separators.group = separatorAfterFirstDigit(culture.formatN0(1234567));
    separators.decimal = separatorAfterFirstDigit(culture.formatGeneral(1.5f));
    return separators;
}

std::unique_ptr<ScenarioObject> GameScenarioHost::findObject(std::string_view name, Search search) {
    Scene& scene = engine_.scene();
    GameObject* found = search == Search::IncludingInactive ? scene.findIncludingInactive(name) : scene.find(name);
    // Several objects may share a name, and the first may be covered or otherwise out of the
    // pointer's reach. A reachable namesake is then preferred. If there is none, the first match
    // is still returned, so null means that the search found nothing at all.
    if (found && search == Search::ForPointer && !ui_.pointerReaches(*found)) {
        for (GameObject* other : scene.findAll(name)) {
            if (ui_.pointerReaches(*other)) return std::make_unique<GameScenarioObject>(*other, ui_);
        }
    }
    if (!found) return nullptr;
    return std::make_unique<GameScenarioObject>(*found, ui_);
}

std::string GameScenarioHost::activeSceneName() const { return engine_.activeSceneName(); }

HostRefusal GameScenarioHost::loadScene(std::string_view name) {
    if (!engine_.scenes().contains(name)) return fmt::format("no scene named \"{}\"", name);
    engine_.loadScene(name);
    return runFrame(frameSeconds_);
}

HostRefusal GameScenarioHost::runFrame(double seconds) {
    // Both checks come before the frame. A quit or close that happens during a frame is therefore
    // reported by the next call, and the frame that caused it still counts as run.
    if (engine_.quitRequested()) return "the game has quit";
    if (backends_.closeRequested()) return "the window was closed";
    const auto start = RunStats::Clock::now();
    engine_.frame(static_cast<float>(seconds));
    backends_.present();
    if (stats_) {
        // Taken after present, so the total includes the buffer swap, which simulateMs and drawMs
        // are read separately from.
        const auto end = RunStats::Clock::now();
        stats_->markFirstFrame(end);
        const auto& timings = engine_.lastFrameTimings();
        stats_->addFrame(timings.simulateMs, timings.drawMs,
                         std::chrono::duration<double, std::milli>(end - start).count(),
                         RunStats::workOf(engine_.video().lastFrame()));
    }
    return std::nullopt;
}

HostRefusal GameScenarioHost::injectKey(std::string_view key, bool down) {
    if (!isKnownKeyName(key)) return fmt::format("no key named \"{}\"", key);
    if (key.starts_with(kGamepadKeyPrefix)) {
        // From a controller of the script's own, as a plugged-in one would send it.
        input_.inject([button = std::string(key.substr(kGamepadKeyPrefix.size())), down](Input& input) {
            input.gamepadButton(kScriptGamepadId, button, down);
        });
        return std::nullopt;
    }
    // The name is copied into the closure because the function runs in a later frame, when the
    // script's string_view may no longer point at live text. The gamepad branch copies its button
    // for the same reason.
    input_.inject([name = std::string(key), down](Input& input) {
        if (down) {
            input.keyDown(name);
        } else {
            input.keyUp(name);
        }
    });
    return std::nullopt;
}

HostRefusal GameScenarioHost::keyDown(std::string_view key) { return injectKey(key, true); }
HostRefusal GameScenarioHost::keyUp(std::string_view key) { return injectKey(key, false); }

// Unlike keys, axes are set on the input state at once and stay held until freeAxis.
void GameScenarioHost::holdAxis(ScriptAxis axis, float value) { engine_.input().holdAxis(axisName(axis), value); }
void GameScenarioHost::freeAxis(ScriptAxis axis) { engine_.input().freeAxis(axisName(axis)); }

HostRefusal GameScenarioHost::setAutopilot(bool on) {
    const std::string_view operation = on ? kAutopilotOn : kAutopilotOff;
    for (Component* component : engine_.scene().findObjectsOfType<Component>()) {
        // callOperation returns false on a component without the operation, so the call is also
        // the test, and the loop ends at the first component that accepts it.
        if (component->isActiveAndEnabled() && component->callOperation(operation)) return std::nullopt;
    }
    return "no race is running";
}

std::optional<ScriptPrefValue> GameScenarioHost::pref(std::string_view key) const {
    const std::optional<PrefsValue> stored = engine_.store().find(key);
    if (!stored) return std::nullopt;
    // The two variants are separate types, so the value is rebuilt from whichever alternative is
    // held. setPref does the reverse. An alternative that the other side cannot be built from
    // fails to compile here.
    return std::visit([](const auto& value) { return ScriptPrefValue(value); }, *stored);
}

void GameScenarioHost::setPref(std::string_view key, const ScriptPrefValue& value) {
    const PrefsValue stored = std::visit([](const auto& v) { return PrefsValue(v); }, value);
    // There is no refusal to return from here, so a failed write is only logged and the script
    // goes on.
    if (!engine_.store().set(key, stored)) engine_.log().warning("script: the store did not keep '{}'", key);
}

std::optional<std::string> GameScenarioHost::focusedObjectName() const {
    const GameObject* focused = ui_.focusedObject();
    return focused ? std::optional<std::string>(focused->name()) : std::nullopt;
}

HostRefusal GameScenarioHost::screenshot(const std::string& file) {
    if (backends_.headless()) return "a headless run, which draws no frames";
    if (const ScreenshotResult result = renderer_.screenshot(file); !result) return "no screenshot: " + result.error;
    return std::nullopt;
}

}  // namespace ss
