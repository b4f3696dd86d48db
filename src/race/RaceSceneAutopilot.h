#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace ss {

class RG_SceneManager;

// The autopilot of a race scene, for scenario scripts and headless races: switched on, the
// player's car drives itself from the moment the cars are released as an opponent in the same car
// would, with its own AI driver, route tracker and AI helper, and the player's input is off;
// switched off again, the player has the car back. The race manager restarts an opponent's helper
// time at each waypoint passed but never the player's, so the autopilot does that itself. Once
// the player has finished, the race code drives the car (without the helper) and the autopilot
// leaves it alone.
//
// The operations "AutopilotOn" and "AutopilotOff" are what the game's scenario host calls.
class RaceSceneAutopilot : public Behaviour<RaceSceneAutopilot> {
public:
    static constexpr std::string_view kOnOperation = "AutopilotOn";
    static constexpr std::string_view kOffOperation = "AutopilotOff";

    Ref<RG_SceneManager> manager;

    void AutopilotOn();
    void AutopilotOff();
    bool wanted() const { return wanted_; }
    // The autopilot has the car now (released, not finished).
    bool driving() const { return driving_; }

protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;

private:
    void giveTheCarTo(bool autopilot);

    bool wanted_ = false;
    bool driving_ = false;
    float scoreSeen_ = 0.0f;  // the player's position score when the helper's time last restarted
};

}  // namespace ss
