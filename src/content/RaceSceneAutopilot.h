#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace ss {

class RG_SceneManager;

// The autopilot of a race scene, for scenario scripts and headless races: switched on, the
// player's car drives itself with its own AI driver and route tracker (as the race code has it
// drive after the finish) from the moment the cars are released, and the player's input is off;
// switched off again, the player has the car back. Once the player has finished, the race code
// drives the car and the autopilot leaves it alone.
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

private:
    void giveTheCarTo(bool autopilot);

    bool wanted_ = false;
    bool driving_ = false;
};

}  // namespace ss
