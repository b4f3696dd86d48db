#pragma once

#include "data/ContentFixture.h"
#include "data/ContentLoader.h"
#include "data/GameData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/video/NullRenderDevice.h"
#include "race/RG_SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ss::testing {

// The content: three races, race 0 "Harbour" with 3 racers and 2 laps, race 1 "Canyon" with 9
// racers, race 2 "Summit" (the last) with 12; eleven opponents; no music (played in list order when
// a test adds some); the pause key "p".
//
// A race scene built as the track builder builds one: "Race Scene Manager" with the race manager
// and the AI route, four waypoints as its children (the last one just behind the grid, so the
// first lies ahead of the cars), twelve grid slots, the HUD and result windows, and car
// templates in the engine's template library. Frames of 1/60 s are driven by hand; stored keys
// are set before buildRace(), since the manager reads the race number when it wakes.
class RaceFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWaypointCount = 4;
    static constexpr int kGridSlots = 12;

    struct Options {
        float readyTime = 3.0f;
        int gridSlots = kGridSlots;
        int opponentTemplates = 11;
    };

    RaceFixture();
    // On another store than the fixture's memory store (a file-backed one).
    explicit RaceFixture(std::shared_ptr<PrefsStore> profileStore);
    ~RaceFixture() override;

    void buildRace(const Options& options);
    void buildRace() { buildRace(Options{}); }

    void frames(int count);
    // Frames until the start-up sequence has run (0.3 s after the scene started).
    void startRace();
    // Frames until the countdown has released the cars.
    void releaseCars();
    // Reports every waypoint of `laps` laps for the racer, in order.
    void driveLaps(int racer, int laps);
    // Reports one waypoint through the waypoint's own trigger, as a car collider entering it.
    void enterWaypoint(int racer, int waypointNumber);
    // Sets the racers' progress points so that they rank in the given order of scores.
    void setScores(const std::vector<float>& scores);
    void pressKey(const std::string& key);
    void addSilentClip(const std::string& name, double seconds);

    RG_SceneManager& manager() { return *manager_; }
    RacerInfo& racer(int index) { return manager_->racerInfo.at(static_cast<std::size_t>(index)); }
    GameObject& car(int index) { return *racer(index).racer; }
    GameObject& waypoint(int number) { return *waypoints_.at(static_cast<std::size_t>(number - 1)); }
    GameObject& object(const std::string& name);
    const std::string& textOf(const Ref<Text>& label) { return label->text(); }
    const ManagerReference& hud() { return manager_->managerReference; }
    Scene& scene() { return engine.scene(); }
    bool warned(const std::string& part) const;

    std::vector<std::string> warnings;
    Log log;
    std::shared_ptr<PrefsStore> store;
    std::shared_ptr<Input> input;
    std::shared_ptr<VirtualAudioDevice> audio = std::make_shared<VirtualAudioDevice>();
    std::shared_ptr<NullRenderDevice> video;
    InputSystem inputSystem;
    Engine engine;
    AudioSystem audioSystem;
    GameData data;

private:
    void extendContent();
    void makeCarTemplates(int opponentTemplates);
    GameObject& makeCarTemplate(const std::string& name, bool opponent);
    void makeManager(const Options& options);
    void makeWaypoints();
    void makeHud();
    GameObject& hudObject(const std::string& name, bool shown);
    Ref<Text> hudText(const std::string& name);

    RG_SceneManager* manager_ = nullptr;
    std::vector<GameObject*> waypoints_;
    std::vector<Ref<GameObject>> playerTemplates_;
    std::vector<Ref<GameObject>> opponentTemplates_;
};

}  // namespace ss::testing
