/*
 * Plays the part of the game for tests of the scenario runner, keeping everything in memory. A
 * test fills the public fields, lets the runner call the ScenarioHost methods, then reads the
 * changed fields and the event log. Each request that can be refused returns the reason as text,
 * or std::nullopt on success, and a refused request changes neither the state nor the log. Widgets
 * are reached through handles that write straight into the stored objects.
 */
#pragma once

#include "platform/script/ScenarioHost.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ss::test {

// A scene object of the fake game: a name, a shown state and the widgets the runner can see.
struct FakeObject {
    std::string name{};
    bool active = true;
    // For the label, slider and toggle, an empty optional means the object has no such widget,
    // which differs from an empty text, a zero or a toggle that is off.
    std::optional<std::string> label{};
    std::optional<float> slider{};
    std::optional<bool> toggle{};
    bool clickable = false;  // has a button (a toggle is clickable too)
    bool pressable = false;  // has event-trigger entries
};

// A hand-written stand-in for the game: objects in hierarchy order, prefs, a scene name, and a
// log of everything the runner asked for, frames included.
class FakeScenarioHost : public ScenarioHost {
public:
    std::vector<FakeObject> objects;
    std::string scene = "Platform Demo";
    // The transparent comparator allows lookups by string_view without building a string.
    std::set<std::string, std::less<>> scenes{"Platform Demo", "Garage"};
    std::set<std::string, std::less<>> keys{"n", "c", "p", "escape", "space", "up", "left", "w", "gamepad a"};
    std::map<std::string, ScriptPrefValue, std::less<>> prefs;
    std::vector<std::string> events;     // "click Play", "key n down", "frame", ...
    std::optional<std::string> focused;  // the object the focus shows on
    // One entry for each frame that ran, so its size is also the frame count.
    std::vector<double> frameSeconds;
    std::set<std::string, std::less<>> keysHeld;
    bool headless = true;
    bool inRace = false;
    int framesUntilQuit = -1;  // the game quits after this many frames; -1 never
    // Called after each frame with the number of frames run so far.
    std::function<void(FakeScenarioHost&, int)> onFrame;

    // The result points into the vector, so a later add can invalidate it along with any handle
    // already given out. Add all objects before keeping references.
    FakeObject& add(FakeObject object) { return objects.emplace_back(std::move(object)); }

    // For the test's own use: unlike findObject, it returns the first match even when that is
    // inactive, and null when there is none.
    FakeObject* object(std::string_view name) {
        for (FakeObject& o : objects) {
            if (o.name == name) return &o;
        }
        return nullptr;
    }

    // Objects may share a name. An inactive first match is passed over for a later active one,
    // unless the search includes inactive objects.
    std::unique_ptr<ScenarioObject> findObject(std::string_view name, Search search) override {
        for (FakeObject& o : objects) {
            if (o.name == name && (o.active || search == Search::IncludingInactive)) {
                // The handle refers to the host and the object without owning them, so it must not
                // outlive either.
                return std::make_unique<Handle>(*this, o);
            }
        }
        return nullptr;
    }

    std::string activeSceneName() const override { return scene; }

    // Only the scene name changes; the objects stay as they are.
    HostRefusal loadScene(std::string_view name) override {
        if (!scenes.contains(name)) return fmt::format("no scene named \"{}\"", name);
        scene = std::string(name);
        events.push_back("load " + scene);
        return std::nullopt;
    }

    HostRefusal runFrame(double seconds) override {
        // With framesUntilQuit at 2, two frames run and bring it to 0, and the third is refused. A
        // negative value is never counted down.
        if (framesUntilQuit == 0) return "the game has quit";
        if (framesUntilQuit > 0) --framesUntilQuit;
        frameSeconds.push_back(seconds);
        // Only the first held key in sorted order is named: with "n" and "c" down the entry is
        // "frame with c".
        events.push_back(keysHeld.empty() ? "frame" : "frame with " + *keysHeld.begin());
        // Called last, so the callback sees this frame already logged and counted; the first call
        // gets 1. What it changes is there for the runner's next request.
        if (onFrame) onFrame(*this, static_cast<int>(frameSeconds.size()));
        return std::nullopt;
    }

    HostRefusal keyDown(std::string_view key) override { return keyEvent(key, true); }
    HostRefusal keyUp(std::string_view key) override { return keyEvent(key, false); }

    void holdAxis(ScriptAxis axis, float value) override {
        // The axis is logged as its number, and the value is taken without a range check.
        events.push_back(fmt::format("axis {} {}", int(axis), value));
    }
    void freeAxis(ScriptAxis axis) override { events.push_back(fmt::format("axis {} free", int(axis))); }

    HostRefusal setAutopilot(bool on) override {
        if (!inRace) return "no player's car in scene \"" + scene + "\"";
        events.push_back(on ? "autopilot on" : "autopilot off");
        return std::nullopt;
    }

    std::optional<ScriptPrefValue> pref(std::string_view key) const override {
        const auto found = prefs.find(key);
        if (found == prefs.end()) return std::nullopt;
        return found->second;
    }

    // Creates or overwrites the entry and, unlike most requests, leaves no event.
    void setPref(std::string_view key, const ScriptPrefValue& value) override { prefs[std::string(key)] = value; }

    std::optional<std::string> focusedObjectName() const override { return focused; }

    HostRefusal screenshot(const std::string& file) override {
        // Headless is the default, so a test has to clear it before a screenshot succeeds. Even
        // then only the event is recorded and no file is written.
        if (headless) return "a headless run, which draws no frames";
        events.push_back("screenshot " + file);
        return std::nullopt;
    }

private:
    HostRefusal keyEvent(std::string_view key, bool down) {
        if (!keys.contains(key)) return fmt::format("no key named \"{}\"", key);
        // Pressing a held key again or releasing a free one is accepted: the set stays the same,
        // but the event is still logged.
        if (down) keysHeld.insert(std::string(key));
        else keysHeld.erase(std::string(key));
        events.push_back(fmt::format("key {} {}", key, down ? "down" : "up"));
        return std::nullopt;
    }

    class Handle : public ScenarioObject {
    public:
        Handle(FakeScenarioHost& host, FakeObject& object) : host_(host), object_(object) {}

        bool isActive() const override { return object_.active; }
        std::optional<std::string> labelText() const override { return object_.label; }
        std::optional<float> sliderValue() const override { return object_.slider; }
        std::optional<bool> toggleIsOn() const override { return object_.toggle; }

        HostRefusal click() override {
            if (!object_.clickable && !object_.toggle) return "\"" + object_.name + "\" without a button or toggle";
            // The condition asks whether a toggle exists, not whether it is on; the dereferenced
            // value is what gets flipped.
            if (object_.toggle) object_.toggle = !*object_.toggle;
            return record("click");
        }
        HostRefusal press() override { return pointer("press"); }
        HostRefusal release() override { return pointer("release"); }

        HostRefusal setSliderValue(float value) override {
            if (!object_.slider) return "\"" + object_.name + "\" without a slider";
            // Stored as given, without clamping, so a test sees exactly what the runner sent.
            object_.slider = value;
            return record(fmt::format("slider {}", value));
        }
        HostRefusal setToggle(bool on) override {
            if (!object_.toggle) return "\"" + object_.name + "\" without a toggle";
            // Sets a state instead of flipping it, so repeating the call keeps the value but logs
            // another event.
            object_.toggle = on;
            return record(on ? "toggle on" : "toggle off");
        }

    private:
        HostRefusal pointer(const std::string& what) {
            if (!object_.pressable) return "\"" + object_.name + "\" without pointer events";
            return record(what);
        }
        // The last step of each successful action: it logs the action and then the object's name,
        // as in "click Play", and reports success.
        HostRefusal record(const std::string& what) {
            host_.events.push_back(what + " " + object_.name);
            return std::nullopt;
        }

        FakeScenarioHost& host_;
        FakeObject& object_;
    };
};

}  // namespace ss::test
