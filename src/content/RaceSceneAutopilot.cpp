#include "content/RaceSceneAutopilot.h"

#include "ai/CarAIControl.h"
#include "ai/WaypointProgressTracker.h"
#include "race/RG_SceneManager.h"
#include "vehicle/CarUserControl.h"

#include <string>

namespace ss {

namespace {
template <typename T>
void enable(const Ref<T>& component, bool on) {
    if (component && component->enabled() != on) component->setEnabled(on);
}
}  // namespace

void RaceSceneAutopilot::awake() {
    registerOperation(std::string(kOnOperation), [this] { AutopilotOn(); });
    registerOperation(std::string(kOffOperation), [this] { AutopilotOff(); });
}

void RaceSceneAutopilot::AutopilotOn() {
    wanted_ = true;
    update();
}

void RaceSceneAutopilot::AutopilotOff() {
    wanted_ = false;
    update();
}

// Every frame, since the release switches the player's input on whatever the autopilot wants.
void RaceSceneAutopilot::update() {
    if (!manager || manager->racerInfo.empty() || !manager->racerInfo[0].racer) return;
    if (manager->racerInfo[0].finishedRace) {
        driving_ = false;  // the race code has the car now
        return;
    }
    if (wanted_ && manager->countUp) {
        giveTheCarTo(true);
    } else if (!wanted_ && driving_) {
        giveTheCarTo(false);
    }
}

// The AI driver and its tracker, or the player's input.
void RaceSceneAutopilot::giveTheCarTo(bool autopilot) {
    const RacerInfo& player = manager->racerInfo[0];
    enable(player.aIController, autopilot);
    enable(player.waypointController, autopilot);
    enable(manager->playerController, !autopilot);
    driving_ = autopilot;
}

}  // namespace ss
