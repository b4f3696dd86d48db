#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

namespace ss {

class CarAIControl;
class RG_AIHelper;
class WaypointProgressTracker;

// One racer of a race, owned by the race manager's table: index 0 is the player, 1 and up the
// opponents. The car object bears the racer's name, which is how the waypoints recognise it.
struct RacerInfo {
    std::string racerName;
    Ref<GameObject> racer;  // the spawned car
    int position = 1;       // 1 = leading
    int lap = 1;            // the lap being driven, from 1
    bool finishedRace = false;
    int finalStanding = 0;            // the position held when the racer finished
    float finishTime = 0.0f;          // the race clock at the player's finish
    Ref<GameObject> currentWaypoint;  // the waypoint to reach next
    int nextWP = 0;                   // waypoints passed in this lap; the next one is number nextWP + 1
    float checkpointDistance = 0.0f;  // to currentWaypoint, refreshed every frame
    float positionScore = 0.0f;       // +2 per waypoint in order, +100 per lap that is not the last
    float distanceScore = 0.0f;       // -(checkpointDistance / 500)^2
    float totalScore = 0.0f;          // the ranking key
    Ref<RG_AIHelper> aIHelper;
    Ref<CarAIControl> aIController;
    Ref<WaypointProgressTracker> waypointController;
};

}  // namespace ss
