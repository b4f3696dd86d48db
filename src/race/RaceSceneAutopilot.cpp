#include "race/RaceSceneAutopilot.h"

#include "ai/CarAIControl.h"
#include "ai/RG_AIHelper.h"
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
        // The race code has the car now; with nobody restarting its time the helper would put
        // the car back every so often.
        if (driving_) enable(manager->racerInfo[0].aIHelper, false);
        driving_ = false;
        return;
    }
    if (wanted_ && manager->countUp) {
        giveTheCarTo(true);
    } else if (!wanted_ && driving_) {
        giveTheCarTo(false);
    }
}

// The AI driver, its tracker and helper, or the player's input.
void RaceSceneAutopilot::giveTheCarTo(bool autopilot) {
    const RacerInfo& player = manager->racerInfo[0];
    enable(player.aIController, autopilot);
    enable(player.waypointController, autopilot);
    enable(player.aIHelper, autopilot);
    enable(manager->playerController, !autopilot);
    if (autopilot && !driving_) scoreSeen_ = player.positionScore;
    driving_ = autopilot;
}

// Each waypoint passed raises the score. Restarted here, in the physics step after the waypoint
// reported the car, the helper's time is never left at zero by a frame step: only a put-back
// does that, which is how the races' tools count put-backs.
void RaceSceneAutopilot::fixedUpdate() {
    if (!driving_ || !manager || manager->racerInfo.empty()) return;
    const RacerInfo& player = manager->racerInfo[0];
    if (player.positionScore == scoreSeen_) return;
    scoreSeen_ = player.positionScore;
    if (RG_AIHelper* helper = player.aIHelper.get()) helper->ResetTimer();
}

}  // namespace ss
