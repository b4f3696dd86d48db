#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

#include <vector>

namespace ss {

class RectTransform;
class Text;
class WaypointCircuit;

// The race scene's HUD labels, windows and markers, filled in by the scene builder. An entry left
// empty skips the step that needs it.
struct ManagerReference {
    Ref<GameObject> first;                           // shown when the player finishes 1st
    Ref<GameObject> second;                          // ... 2nd
    Ref<GameObject> third;                           // ... 3rd
    Ref<GameObject> raceLostWindow;                  // shown when the player finishes 4th or 5th
    Ref<GameObject> pauseWindow;                     // shown while paused
    Ref<GameObject> raceCompleteWindow;              // shown when the player finishes, at any standing
    Ref<GameObject> racePositionWindow;              // the in-race position panel, hidden at the finish
    Ref<GameObject> nextLevelButton;                 // shown when the finish unlocked the next race
    Ref<GameObject> cameraSwitchButton;              // wired in the scene; the race code does not use it
    Ref<GameObject> pauseButton;                     // wired in the scene; the race code does not use it
    Ref<GameObject> resetButton;                     // shown while the race offers to put the player's car back
    Ref<GameObject> wrongWayWarning;                 // shown while the player drives away from the next waypoint
    Ref<GameObject> miniMap;                         // hidden at the finish
    Ref<GameObject> miniMapBorder;                   // hidden at the finish
    Ref<GameObject> WaypointArrow;                   // points at the player's next waypoint; found by name when empty
    Ref<WaypointCircuit> waypointCircut;             // the AI route, refilled by the waypoint set-up
    std::vector<Ref<Text>> positionText;             // board label k shows the racer in position k + 1
    std::vector<Ref<RectTransform>> positionObject;  // board rows (shown state, vertical place)
    std::vector<glm::vec2> displayPositions;         // wired in the scene; the race code does not use it
    Ref<Text> playerPositionText;                    // "3/8"
    Ref<Text> playerLapText;                         // "Lap     2 / 3"
    Ref<Text> timerText;                             // the race clock
    Ref<Text> completeTime;                          // "Finish Time: 01:23.456"
    Ref<Text> finalStanding;                         // "Final Standing: 2"
    Ref<Text> rewardText;                            // "Reward: $500"
};

}  // namespace ss
